/*
 * Checks a trail of recently traced labels: the order it keeps, its limit, whose calls it takes
 * and when it pauses. Tests that build their own TTraceList start from an empty trail and can
 * compare the whole of it. Those that call the free function Trace write to the one trail
 * TraceList() returns, which may hold labels from earlier tests, so they look at its end or search
 * for a label of their own.
 */
#include "util/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace quillery {
namespace {

using Labels = std::vector<std::string>;

TEST(Trace, ARepeatedLabelMovesToTheNewestPlace) {
    TTraceList trail;
    trail.Trace("A");
    // A repeat directly after itself leaves one entry. With B in between, the later A leaves its
    // first place, giving B, A.
    trail.Trace("A");
    EXPECT_EQ(trail.Labels(), Labels{"A"});
    trail.Trace("B");
    trail.Trace("A");
    EXPECT_EQ(trail.Labels(), (Labels{"B", "A"}));
}

TEST(Trace, LabelsDifferingInCaseAreDistinct) {
    TTraceList trail;
    trail.Trace("IU.TIF.FormCreate");
    trail.Trace("iu.tif.formcreate");
    EXPECT_EQ(trail.Labels().size(), 2u);
}

TEST(Trace, KeepsTheFortyMostRecentLabels) {
    TTraceList trail;
    // 41 labels, L0 to L40, are one more than fits, so L0 drops out and L1 becomes the oldest.
    for (int i = 0; i <= 40; ++i)
        trail.Trace("L" + std::to_string(i));
    ASSERT_EQ(trail.Labels().size(), 40u);
    EXPECT_EQ(trail.Labels().front(), "L1");
    EXPECT_EQ(trail.Labels().back(), "L40");
}

TEST(Trace, RepeatingALabelOfAFullTrailLosesNoOtherLabel) {
    TTraceList trail;
    for (int i = 0; i < 40; ++i)
        trail.Trace("L" + std::to_string(i));
    trail.Trace("L0");
    ASSERT_EQ(trail.Labels().size(), 40u);
    EXPECT_EQ(trail.Labels().front(), "L1");
    EXPECT_EQ(trail.Labels().back(), "L0");
}

TEST(Trace, LabelsOfOtherThreadsAreIgnored) {
    TTraceList trail;
    trail.Trace("Main");
    std::thread([&trail] { trail.Trace("Worker"); }).join();
    EXPECT_EQ(trail.Labels(), Labels{"Main"});
}

TEST(Trace, TheProcessTrailBelongsToTheMainThread) {
    std::thread([] { Trace("ProcessTrail.Worker"); }).join();
    Trace("ProcessTrail.Main");
    const Labels& labels = TraceList().Labels();
    EXPECT_EQ(labels.back(), "ProcessTrail.Main");
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "ProcessTrail.Worker"), labels.end());
}

TEST(Trace, NothingIsRecordedWhileSuspended) {
    TTraceList trail;
    trail.Trace("A");
    trail.SetSuspended(true);
    trail.Trace("B");
    trail.Trace("A");
    EXPECT_EQ(trail.Labels(), Labels{"A"});
    trail.SetSuspended(false);
    trail.Trace("C");
    EXPECT_EQ(trail.Labels(), (Labels{"A", "C"}));
}

TEST(Trace, ASuspensionEndsWithItsScope) {
    Trace("Suspension.Before");
    {
        const TTraceSuspension outer;
        { const TTraceSuspension inner; }
        // The inner suspension has already ended, yet the outer one still holds: suspensions nest.
        Trace("Suspension.During");
    }
    Trace("Suspension.After");
    const Labels& labels = TraceList().Labels();
    // Guards the index below, as size() - 2 would wrap around on a shorter trail.
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[labels.size() - 2], "Suspension.Before");
    EXPECT_EQ(labels.back(), "Suspension.After");
}

} // namespace
} // namespace quillery

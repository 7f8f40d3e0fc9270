/*
 * Checks get-next over the SNMP interfaces group: each asked identifier is replaced by the next
 * one served, together with its value. The first tests call the table function on fixed rows; the
 * last one walks a simulated machine, feeding each answer back as the next question. Order is by
 * identifier, column before row index, whatever order the rows are given in.
 */
#include "engine/platform/InterfaceTable.h"

#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

using TOid = std::vector<std::uint32_t>;

const TOid IfNumber = {1, 3, 6, 1, 2, 1, 2, 1};
// An object in the table is named by this prefix, then the column, then the interface index: {3,
// 7} appended is the type of interface 7.
const TOid IfEntry = {1, 3, 6, 1, 2, 1, 2, 2, 1};

TOid Oid(const TOid& base, std::initializer_list<std::uint32_t> tail) {
    TOid oid = base;
    oid.insert(oid.end(), tail);
    return oid;
}

// Values stay empty, since a get-next question consists of names alone.
std::vector<TSnmpVarBind> Names(std::initializer_list<TOid> names) {
    std::vector<TSnmpVarBind> list;
    for (const TOid& name : names)
        list.push_back({name, {}});
    return list;
}

// Rows given out of index order, as a backend may list them.
const std::vector<TInterfaceRow> Rows = {
    {7, 6, std::string("\x00\x0c\x29\x3a\x5b\x7c", 6)},
    {1, 24, std::string(6, '\0')},
};

} // namespace

TEST(InterfacesGetNext, AnswersTheNextObjectInIdentifierOrder) {
    struct Case {
        const char* Title;
        TOid Asked;
        TOid Answered;
    };
    // Rows 1 and 7 exist, and the answers move through columns 1, 3 and 6. {3, 4, 9} names no
    // object, yet it sorts before {3, 7} because 4 < 7. After the last row of a column the answer
    // is the first row of the next served column.
    const Case cases[] = {
        {"nothing asked", {}, Oid(IfNumber, {0})},
        {"ifNumber", IfNumber, Oid(IfNumber, {0})},
        {"after ifNumber.0", Oid(IfNumber, {0}), Oid(IfEntry, {1, 1})},
        {"ifType column", Oid(IfEntry, {3}), Oid(IfEntry, {3, 1})},
        {"within ifType", Oid(IfEntry, {3, 1}), Oid(IfEntry, {3, 7})},
        {"between rows", Oid(IfEntry, {3, 4, 9}), Oid(IfEntry, {3, 7})},
        {"past the end of ifType", Oid(IfEntry, {3, 7}), Oid(IfEntry, {6, 1})},
        {"a column that is not served", Oid(IfEntry, {4}), Oid(IfEntry, {6, 1})},
    };
    for (const Case& c : cases) {
        std::vector<TSnmpVarBind> list = Names({c.Asked});
        ASSERT_TRUE(InterfacesGetNext(Rows, list)) << c.Title;
        EXPECT_EQ(list[0].Name, c.Answered) << c.Title;
    }
}

TEST(InterfacesGetNext, ValuesOfTheGroup) {
    // Each name is answered by its successor, so the values are those of ifNumber.0 and of row 7,
    // the first one listed: index 7, type 6 and its address.
    std::vector<TSnmpVarBind> list =
        Names({IfNumber, Oid(IfEntry, {1, 1}), Oid(IfEntry, {3, 1}), Oid(IfEntry, {6, 1})});
    ASSERT_TRUE(InterfacesGetNext(Rows, list));
    EXPECT_EQ(list[0].Value.Kind, TSnmpValue::KindInteger);
    EXPECT_EQ(list[0].Value.Integer, 2);
    EXPECT_EQ(list[1].Value.Integer, 7);
    EXPECT_EQ(list[2].Value.Integer, 6);
    EXPECT_EQ(list[3].Value.Kind, TSnmpValue::KindOctets);
    EXPECT_EQ(list[3].Value.Octets, Rows[0].PhysAddress);
}

TEST(InterfacesGetNext, EndOfTheGroupFailsTheWholeRequestUnchanged) {
    // ifNumber alone could be answered, but {6, 7} is the last object. The first name must
    // therefore not be advanced before the second is known to fail.
    std::vector<TSnmpVarBind> list = Names({IfNumber, Oid(IfEntry, {6, 7})});
    const std::vector<TSnmpVarBind> asked = list;
    EXPECT_FALSE(InterfacesGetNext(Rows, list));
    ASSERT_EQ(list.size(), asked.size());
    EXPECT_EQ(list[0].Name, asked[0].Name);
    EXPECT_EQ(list[1].Name, asked[1].Name);

    std::vector<TSnmpVarBind> empty = Names({Oid(IfEntry, {3})});
    // Without rows nothing follows the type column; ifNumber.0 sorts before it and is no answer.
    EXPECT_FALSE(InterfacesGetNext({}, empty));
}

TEST(SimulatedSnmp, InterfacesAreNumberedFromOne) {
    TSimulatedMachine machine;
    machine.Interfaces = {{24, std::string(6, '\0')},
                          {6, std::string("\x00\x50\x56\xc0\x00\x08", 6)}};
    std::vector<TSnmpVarBind> list = Names({Oid(IfEntry, {3}), Oid(IfEntry, {6})});
    std::vector<std::pair<TOid, std::int64_t>> types;
    // A name in the table has 9 + 2 = 11 parts, with the column at position 9. Two rounds give
    // rows 1 and 2. In the third the first name would leave column 3 and the second has nothing
    // after {6, 2}, so the loop ends.
    while (machine.SnmpGetNext(list) && list[0].Name.size() == 11 && list[0].Name[9] == 3)
        types.emplace_back(list[0].Name, list[0].Value.Integer);
    EXPECT_EQ(types, (std::vector<std::pair<TOid, std::int64_t>>{{Oid(IfEntry, {3, 1}), 24},
                                                                 {Oid(IfEntry, {3, 2}), 6}}));
}

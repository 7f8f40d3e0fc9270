/*
 * Pins the byte layouts of the disk identify requests and answers, and of the buffer that lists
 * SCSI targets. Expected bytes are mostly spelled out by hand, so a builder and a parser that are
 * wrong in the same way cannot hide each other. Builders also feed the parsers: a SMART input goes
 * into the miniport request, whose answer carries the identify data. Truncated, padded and looping
 * buffers cover the limits.
 */
#include "engine/platform/DiskIoctl.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

std::string Zeros(std::size_t count) {
    return std::string(count, '\0');
}

// Assembles a little-endian value: bytes 0, 2, 0, 0 give 512. Going through unsigned char keeps a
// byte such as 0xF0 from being sign-extended and setting the higher bits. The caller must make
// sure that four bytes exist at the offset.
std::uint32_t UInt32At(const std::string& buffer, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[at + 3])) << 24;
}

} // namespace

TEST(DiskIoctl, SmartInputIsTheIdentifyCommandForTheDrive) {
    const std::string even = Bytes({0x00, 0x02, 0x00, 0x00,                         // 512
                                    0x00, 0x01, 0x01, 0x00, 0x00, 0xA0, 0xEC, 0x00, // registers
                                    0x02, 0x00, 0x00, 0x00}) +                      // drive 2
                             Zeros(16);
    EXPECT_EQ(SmartIdentifyInput(2), even);
    const std::string odd = SmartIdentifyInput(3);
    ASSERT_EQ(odd.size(), 32u);
    // An odd drive number sets bit 4 of the drive/head register, 0xA0 | 0x10 = 0xB0, which picks
    // the second device of the pair.
    EXPECT_EQ(static_cast<unsigned char>(odd[9]), 0xB0);
    EXPECT_EQ(odd[12], 3);

    const auto fields = ParseSmartInput(odd);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->BufferSize, 512u);
    EXPECT_EQ(fields->Command, 0xEC);
    EXPECT_EQ(fields->DriveHead, 0xB0);
    EXPECT_EQ(fields->DriveNumber, 3);
    // The structure is 4 + 8 + 4 + 16 = 32 bytes, so an input one byte short must be refused
    // rather than read past its end.
    EXPECT_FALSE(ParseSmartInput(odd.substr(0, 31)));
}

TEST(DiskIoctl, SmartOutputCarriesTheDataAfterASixteenByteHeader) {
    const std::string data = IdentifyData("MODEL", "SERIAL");
    const std::string output = SmartIdentifyOutput(data);
    ASSERT_EQ(output.size(), 528u);
    EXPECT_EQ(UInt32At(output, 0), 512u);
    EXPECT_EQ(output.substr(4, 12), Zeros(12));
    EXPECT_EQ(output.substr(16), data);
    // Short data is filled up with zeros to the full sector, 2 + 510 = 512, while the header still
    // announces 512.
    EXPECT_EQ(SmartIdentifyOutput("ab"), Bytes({0, 2, 0, 0}) + Zeros(12) + "ab" + Zeros(510));
}

TEST(DiskIoctl, MiniportRequestHasTheControlHeaderThenTheSmartInput) {
    const std::string request = MiniportIdentifyRequest(5);
    // 28 bytes of control header, 32 of SMART input and 512 of room for the answer make 572. The
    // header's last field counts what follows it: 32 + 512 = 544 = 0x220.
    ASSERT_EQ(request.size(), 572u);
    const std::string header = Bytes({28, 0, 0, 0}) + "SCSIDISK" + Bytes({2, 0, 0, 0}) +
                               Bytes({0x01, 0x05, 0x1B, 0x00}) + Zeros(4) +
                               Bytes({0x20, 0x02, 0x00, 0x00}); // 544
    EXPECT_EQ(request.substr(0, 28), header);
    EXPECT_EQ(request.substr(28, 32), SmartIdentifyInput(5));
    EXPECT_EQ(request.substr(60), Zeros(512));
    const auto fields = ParseMiniportRequest(request);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->DriveNumber, 5);
    EXPECT_EQ(fields->DriveHead, 0xB0);

    const std::string answer = MiniportIdentifyAnswer(request, IdentifyData("M", "S"));
    ASSERT_EQ(answer.size(), 572u);
    EXPECT_EQ(answer.substr(0, 28), header);
    // The answer keeps the 28-byte header, then has the 16-byte SMART output header, so the data
    // starts at 44, not at 60 where the request's empty room starts.
    EXPECT_EQ(answer.substr(44, 512), IdentifyData("M", "S"));
}

TEST(DiskIoctl, IdentifyFieldsAreSwappedWordsCutAtZeroAndTrimmed) {
    std::string data = Zeros(512);
    // Serial "WD-WCAM9" at bytes 20..39, model " ST340016A" at bytes 54..93, words swapped.
    const std::string serial = "DWW-AC9M";
    data.replace(20, serial.size(), serial);
    // Swapping each pair turns "S 3T0410A6" into " ST340016A"; the leading blank and the blanks
    // before the zeros are then trimmed.
    const std::string model = "S 3T0410A6    ";
    data.replace(54, model.size(), model);
    EXPECT_EQ(IdentifySerial(data), "WD-WCAM9");
    EXPECT_EQ(IdentifyModel(data), "ST340016A");

    std::string cut = IdentifyData("ABCDEFGH", "");
    cut[54 + 5] = '\0'; // the byte that holds the fifth character once swapped
    EXPECT_EQ(IdentifyModel(cut), "ABCD");
    EXPECT_EQ(IdentifySerial(cut), "");
}

TEST(DiskIoctl, IdentifyDataRoundTripsAndPadsWithBlanks) {
    const std::string data = IdentifyData("Samsung SSD 860 EVO 500GB", "S3Z2NB0K123456A");
    ASSERT_EQ(data.size(), 512u);
    EXPECT_EQ(data.substr(54, 4), "aSsm");
    EXPECT_EQ(data.substr(92, 2), "  ");
    EXPECT_EQ(IdentifyModel(data), "Samsung SSD 860 EVO 500GB");
    EXPECT_EQ(IdentifySerial(data), "S3Z2NB0K123456A");
    // The model field holds 40 bytes, so the last five of the 45 characters are dropped.
    EXPECT_EQ(IdentifyModel(IdentifyData(std::string(45, 'x'), "")), std::string(40, 'x'));
    // Sixty bytes leave six of the model field, 54 to 59, and the reader returns those instead of
    // failing.
    EXPECT_EQ(IdentifyModel(data.substr(0, 60)), "Samsun");
    EXPECT_EQ(IdentifyModel(""), "");
}

TEST(DiskIoctl, InquiryWalkFollowsEveryBusChain) {
    const std::string inquiry = InquiryData({{0, 1}, {}, {4}});
    EXPECT_EQ(inquiry[0], 3);
    EXPECT_EQ(InquiryTargetIds(inquiry), (std::vector<std::uint8_t>{0, 1, 4}));
    // Bus 0's first entry is at byte 8 of the buffer; its next link at the entry's bytes 8..11.
    const std::size_t first = UInt32At(inquiry, 8);
    // Byte 1 of an entry is its target id.
    EXPECT_EQ(inquiry[first + 1], 0);
    EXPECT_EQ(inquiry[UInt32At(inquiry, first + 8) + 1], 1);
    // Bus records are 8 bytes apart, so the empty bus 1 has its offset at 16. Zero there means no
    // entries, and the walk must still go on to bus 2 to find target 4.
    EXPECT_EQ(UInt32At(inquiry, 16), 0u);
}

TEST(DiskIoctl, InquiryWalkStaysInsideTheBuffer) {
    std::string looping = InquiryData({{7, 8}});
    const std::size_t first = UInt32At(looping, 8);
    const std::size_t second = UInt32At(looping, first + 8);
    // Writing one byte is enough because this link was zero, the end of the chain, as long as the
    // first offset is below 256. The walk must stop by itself and report each target once.
    looping[second + 8] = static_cast<char>(first); // the last entry points back to the first
    EXPECT_EQ(InquiryTargetIds(looping), (std::vector<std::uint8_t>{7, 8}));

    std::string outside = InquiryData({{7}});
    outside[8] = static_cast<char>(0xF0); // an entry beyond the returned bytes
    EXPECT_TRUE(InquiryTargetIds(outside).empty());
    // Five buses are announced, but the buffer ends before the first bus record.
    EXPECT_TRUE(InquiryTargetIds(Bytes({5, 0, 0})).empty());
    EXPECT_TRUE(InquiryTargetIds("").empty());
}

/*
 * Builds and reads the raw buffers of disk identification requests: the SMART identify command,
 * the same command wrapped for a SCSI miniport, the SCSI bus inquiry and the ATA identify data.
 * Most formats have a writer and a matching reader that share the offsets below, so a layout
 * change must be made on both sides. The miniport functions wrap the SMART ones behind a header.
 * All functions work on byte strings alone, hold no state and perform no device access.
 */
#include "engine/platform/DiskIoctl.h"

#include "util/StringUtils.h"

#include <algorithm>
#include <set>

namespace quillery {

namespace {

// Byte positions in the ATA identify data: the serial number starts at word 10 and the model at
// word 27.
constexpr std::size_t SerialOffset = 20;
constexpr std::size_t SerialLength = 20;
constexpr std::size_t ModelOffset = 54;
constexpr std::size_t ModelLength = 40;

constexpr std::size_t RegistersOffset = 4;
constexpr std::size_t DriveNumberOffset = 12;

constexpr std::uint32_t MiniportTimeoutSeconds = 2;
constexpr std::size_t BusEntrySize = 8;
constexpr std::size_t BusEntriesOffset = 4;
constexpr std::size_t DeviceEntrySize = 12;
constexpr std::size_t DeviceTargetOffset = 1;
constexpr std::size_t DeviceNextOffset = 8;

// Writes the lowest byte first whatever the host's byte order, so 0x12345678 is stored as 78 56 34
// 12. The four bytes must already exist in the buffer.
void PutUInt32(std::string& buffer, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        buffer[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The inverse of PutUInt32: it starts at the highest byte and shifts the others in below it. The
// unsigned cast stops bytes from 0x80 up from setting the higher bits.
std::uint32_t GetUInt32(std::string_view buffer, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(buffer[at + i]);
    return value;
}

std::uint8_t Byte(std::string_view buffer, std::size_t at) {
    return static_cast<std::uint8_t>(buffer[at]);
}

// Writes a text into a field of words: blank padded to the field's length, bytes swapped.
void PutSwapped(std::string& data, std::size_t offset, std::size_t length, std::string_view text) {
    std::string field(text.substr(0, length));
    field.resize(length, ' ');
    // ATA texts hold two characters per 16-bit word, the first in the high byte. "ST1" is thus
    // stored as "TS", then a blank and "1". The length must be even for the last character to be
    // written.
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        data[offset + i] = field[i + 1];
        data[offset + i + 1] = field[i];
    }
}

std::string ReadSwapped(std::string_view data, std::size_t offset, std::size_t length) {
    std::string field(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        // Flipping the lowest bit swaps each pair: index 0 reads byte 1 and index 1 reads byte 0.
        // Positions beyond the data stay zero.
        const std::size_t source = offset + (i ^ 1);
        if (source < data.size())
            field[i] = data[source];
    }
    // The text ends at the first zero byte, so truncated data gives a shorter text. Without a
    // zero, find returns its maximum value and min keeps the full length.
    field.resize(std::min(field.find('\0'), length));
    return TrimBlanks(field);
}

} // namespace

// Lays out the size of the expected answer at 0, seven drive registers from 4 and the drive number
// at 12. The remaining bytes stay zero.
std::string SmartIdentifyInput(std::uint8_t driveNumber) {
    std::string input(SmartInputSize, '\0');
    PutUInt32(input, 0, IdentifySize);
    // Bit 4 of the register selects the second drive on a channel, so odd drive numbers give 0xB0:
    // drive 2 uses 0xA0 and drive 3 uses 0xB0.
    const std::uint8_t driveHead = (driveNumber & 1) ? 0xB0 : 0xA0;
    // Features, sector count, sector number, cylinder low and high, drive/head, command.
    const std::uint8_t registers[] = {0, 1, 1, 0, 0, driveHead, AtaIdentifyDevice};
    for (std::size_t i = 0; i < sizeof registers; ++i)
        input[RegistersOffset + i] = static_cast<char>(registers[i]);
    input[DriveNumberOffset] = static_cast<char>(driveNumber);
    return input;
}

// Reads back the layout of SmartIdentifyInput. Only the length is checked; whether the command is
// one to be served is for the caller to decide.
std::optional<TSmartInput> ParseSmartInput(std::string_view input) {
    if (input.size() < SmartInputSize)
        return std::nullopt;
    TSmartInput fields;
    fields.BufferSize = GetUInt32(input, 0);
    fields.Features = Byte(input, RegistersOffset);
    fields.SectorCount = Byte(input, RegistersOffset + 1);
    fields.SectorNumber = Byte(input, RegistersOffset + 2);
    fields.CylinderLow = Byte(input, RegistersOffset + 3);
    fields.CylinderHigh = Byte(input, RegistersOffset + 4);
    fields.DriveHead = Byte(input, RegistersOffset + 5);
    fields.Command = Byte(input, RegistersOffset + 6);
    fields.DriveNumber = Byte(input, DriveNumberOffset);
    return fields;
}

std::string SmartIdentifyOutput(std::string_view identifyData) {
    std::string output(SmartOutputSize, '\0');
    PutUInt32(output, 0, IdentifySize);
    // Longer data is cut to the identify size, and shorter data leaves zeros behind it.
    const std::string_view data = identifyData.substr(0, IdentifySize);
    std::copy(data.begin(), data.end(), output.begin() + SmartOutputHeaderSize);
    return output;
}

// The header holds its own length at 0, the signature at 4, the timeout at 12, the control code at
// 16 and the length of what follows at 24. The return code at 20 stays zero for the driver to fill
// in.
std::string MiniportIdentifyRequest(std::uint8_t targetId) {
    std::string request(MiniportBufferSize, '\0');
    PutUInt32(request, 0, MiniportHeaderSize);
    // The signature fills its eight bytes exactly and has no terminating zero.
    request.replace(4, 8, "SCSIDISK");
    PutUInt32(request, 12, MiniportTimeoutSeconds);
    PutUInt32(request, 16, MiniportIdentify);
    PutUInt32(request, 24, MiniportBufferSize - MiniportHeaderSize);
    // The target number takes the place of the drive number. The replaced range is as long as the
    // new text, so the buffer keeps its size.
    request.replace(MiniportHeaderSize, SmartInputSize, SmartIdentifyInput(targetId));
    return request;
}

std::optional<TSmartInput> ParseMiniportRequest(std::string_view request) {
    if (request.size() < MiniportHeaderSize + SmartInputSize)
        return std::nullopt;
    return ParseSmartInput(request.substr(MiniportHeaderSize));
}

std::string MiniportIdentifyAnswer(std::string_view request, std::string_view identifyData) {
    // The answer repeats the header of the request, filled with zeros if the request was shorter,
    // and is then brought to the fixed buffer size.
    std::string answer(request.substr(0, MiniportHeaderSize));
    answer.resize(MiniportHeaderSize, '\0');
    answer += SmartIdentifyOutput(identifyData);
    answer.resize(MiniportBufferSize, '\0');
    return answer;
}

// Lists the target numbers bus by bus in chain order. A target that appears in several entries is
// listed as often.
std::vector<std::uint8_t> InquiryTargetIds(std::string_view inquiry) {
    std::vector<std::uint8_t> targets;
    if (inquiry.empty())
        return targets;
    const std::size_t buses = Byte(inquiry, 0);
    for (std::size_t bus = 0; bus < buses; ++bus) {
        const std::size_t entry = BusEntriesOffset + BusEntrySize * bus;
        // A bus count larger than the data can hold ends the loop with the targets found so far.
        if (entry + BusEntrySize > inquiry.size())
            break;
        // Offsets come from the buffer, so a chain could point back into itself. Remembering the
        // visited ones ends such a loop, and an offset of zero or one past the data ends it too.
        std::set<std::size_t> seen;
        std::size_t offset = GetUInt32(inquiry, entry + 4);
        while (offset != 0 && offset + DeviceEntrySize <= inquiry.size() &&
               seen.insert(offset).second) {
            targets.push_back(Byte(inquiry, offset + DeviceTargetOffset));
            offset = GetUInt32(inquiry, offset + DeviceNextOffset);
        }
    }
    return targets;
}

std::string InquiryData(const std::vector<std::vector<std::uint8_t>>& busTargets) {
    std::string data(BusEntriesOffset + BusEntrySize * busTargets.size(), '\0');
    data[0] = static_cast<char>(busTargets.size());
    for (std::size_t bus = 0; bus < busTargets.size(); ++bus) {
        // The link is the place where the offset of the next device must be written: first the bus
        // entry, then the previous device. One bus with two targets puts devices at 12 and 24;
        // byte 8 receives 12 and byte 20 receives 24. The last link stays zero and closes the
        // chain, as does that of a bus without targets.
        std::size_t link = BusEntriesOffset + BusEntrySize * bus + 4;
        for (std::uint8_t target : busTargets[bus]) {
            const std::size_t at = data.size();
            data.resize(at + DeviceEntrySize, '\0');
            data[at + DeviceTargetOffset] = static_cast<char>(target);
            PutUInt32(data, link, static_cast<std::uint32_t>(at));
            link = at + DeviceNextOffset;
        }
    }
    return data;
}

// Texts longer than their fields, 20 characters for the serial and 40 for the model, are cut; all
// other identify words remain zero.
std::string IdentifyData(std::string_view model, std::string_view serial) {
    std::string data(IdentifySize, '\0');
    PutSwapped(data, SerialOffset, SerialLength, serial);
    PutSwapped(data, ModelOffset, ModelLength, model);
    return data;
}

// The padding blanks are trimmed, so a model written by IdentifyData comes back without them. Data
// too short to reach the field gives an empty text.
std::string IdentifyModel(std::string_view identifyData) {
    return ReadSwapped(identifyData, ModelOffset, ModelLength);
}

std::string IdentifySerial(std::string_view identifyData) {
    return ReadSwapped(identifyData, SerialOffset, SerialLength);
}

} // namespace quillery

// The device requests that identify hard disks: their control codes and the byte layouts of
// their buffers, one definition for the engine that sends them and the machines that answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// Control codes.
constexpr std::uint32_t SmartRcvDriveData = 0x0007C088;
constexpr std::uint32_t ScsiGetInquiryData = 0x0004100C;
constexpr std::uint32_t ScsiMiniport = 0x0004D008;
constexpr std::uint32_t MiniportIdentify = 0x001B0501; // the miniport's own code

// The ATA command that returns the identification data.
constexpr std::uint8_t AtaIdentifyDevice = 0xEC;

// Access, sharing and disposition of the device opens.
constexpr std::uint32_t GenericRead = 0x80000000;
constexpr std::uint32_t GenericWrite = 0x40000000;
constexpr std::uint32_t ShareRead = 0x1;
constexpr std::uint32_t ShareWrite = 0x2;
constexpr std::uint32_t CreateNew = 1;
constexpr std::uint32_t OpenExisting = 3;

// Buffer sizes and offsets.
constexpr std::size_t IdentifySize = 512;
constexpr std::size_t SmartInputSize = 32;
constexpr std::size_t SmartOutputHeaderSize = 16; // buffer size and driver status
constexpr std::size_t SmartOutputSize = SmartOutputHeaderSize + IdentifySize;
constexpr std::size_t InquiryBufferSize = 2048;
constexpr std::size_t MiniportHeaderSize = 28;
constexpr std::size_t MiniportBufferSize = 572;
constexpr std::size_t MiniportDataOffset = MiniportHeaderSize + SmartOutputHeaderSize;

// The fields of a SMART command input that a device looks at.
struct TSmartInput {
    std::uint32_t BufferSize = 0;
    std::uint8_t Features = 0;
    std::uint8_t SectorCount = 0;
    std::uint8_t SectorNumber = 0;
    std::uint8_t CylinderLow = 0;
    std::uint8_t CylinderHigh = 0;
    std::uint8_t DriveHead = 0;
    std::uint8_t Command = 0;
    std::uint8_t DriveNumber = 0;
};

// The 32-byte IDENTIFY DEVICE input for a drive number; the drive/head register selects the
// master (even numbers) or the slave (odd numbers).
std::string SmartIdentifyInput(std::uint8_t driveNumber);
// The fields of a SMART command input; none when it is shorter than 32 bytes.
std::optional<TSmartInput> ParseSmartInput(std::string_view input);
// A 528-byte SMART output carrying identification data (cut or zero-filled to 512 bytes).
std::string SmartIdentifyOutput(std::string_view identifyData);

// The 572-byte miniport request that identifies the disk with a SCSI target id.
std::string MiniportIdentifyRequest(std::uint8_t targetId);
// The SMART input inside a miniport request; none when the request is too short.
std::optional<TSmartInput> ParseMiniportRequest(std::string_view request);
// The 572-byte answer to a miniport request: its header, then a SMART output whose
// identification data starts at byte 44.
std::string MiniportIdentifyAnswer(std::string_view request, std::string_view identifyData);

// The target ids of the inquiry data, bus by bus along each bus's chain of device entries.
// Offsets outside the buffer and a chain that returns to an entry already seen end a chain.
std::vector<std::uint8_t> InquiryTargetIds(std::string_view inquiry);
// Inquiry data listing, for each bus, devices with the given target ids.
std::string InquiryData(const std::vector<std::vector<std::uint8_t>>& busTargets);

// Identification data with the model (40 characters) and serial number (20 characters) laid
// out as a disk stores them: blank padded, the two bytes of every word swapped.
std::string IdentifyData(std::string_view model, std::string_view serial);
// The model and serial fields read back: bytes swapped, cut at the first zero, blanks trimmed.
// Missing bytes read as zeros.
std::string IdentifyModel(std::string_view identifyData);
std::string IdentifySerial(std::string_view identifyData);

} // namespace quillery

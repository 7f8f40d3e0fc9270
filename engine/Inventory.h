// One computer's inventory: identity texts, devices by class, drives, software, display
// settings, processor and additional pairs; rendered as the inventory report.
#pragma once

#include "engine/DeviceClasses.h"
#include "util/NameList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillery {

struct TDevicesOfDeviceClass {
    TDeviceClass* DeviceClass = nullptr; // not owned
    TNameList Devices;
};

struct TDiskDrive {
    char Drive = 'C';
    std::int32_t Type = 0;
    std::int64_t Free = 0;
    std::int64_t Size = 0;
    bool Compressed = false;
    std::string FileSystem;
    std::uint32_t VolumeSerial = 0; // used while collecting only; never reported
};

struct TSoftware {
    std::string Name;
    std::string Version;
    std::string Developer;
    std::string HomePage;
};

struct TProcessor {
    bool Valid = false;
    bool HasName = false;
    bool HasSpeed = false;
    bool HasSerial = false;
    std::int32_t Count = 0;
    std::string Name;
    std::string Serial;
    std::int32_t Speed = 0;
};

// Receives the report's sections and entries in report order.
class TReportSink {
public:
    virtual ~TReportSink() = default;
    virtual void Section(const std::string& name) = 0;
    virtual void Entry(const std::string& key, const std::string& value) = 0;
};

class TInventory {
public:
    std::string UserName;
    std::string HostName;
    std::string IPAddresses;
    std::string MACAddresses;
    std::string WindowsName;
    std::string WindowsSP;
    std::vector<std::unique_ptr<TDevicesOfDeviceClass>> DeviceClasses;
    std::vector<TDiskDrive> Drives;
    std::vector<TSoftware> Software;
    bool HasDisplaySettings = false;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BitsPerPixel = 0;
    std::int32_t Frequency = 0;
    TProcessor Processor;
    TNameList AdditionalNames;
    TNameList AdditionalValues;

    std::string RenderReport() const;
    // The report's content handed to a sink, so that stores other than text take it directly.
    void WriteReport(TReportSink& sink) const;
    // The entry for the class (by identity); appended empty when absent and create is set.
    TDevicesOfDeviceClass* DevicesOfClass(TDeviceClass& classEntry, bool create);
    std::int64_t TotalSize() const;
    std::int64_t TotalFree() const;
    bool HasCompressedDrive() const;
    std::string ProcessorText() const;
};

} // namespace quillery

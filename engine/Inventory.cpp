/*
 * Writes an inventory as sections of key and value pairs and answers questions about its devices,
 * drives and processor. WriteReport fixes the order of the sections and sends them to the sink it
 * is given; RenderReport runs it with a sink that builds text, so both give the same content.
 * DevicesOfClass is the one inventory method here that can change the inventory.
 */
#include "engine/Inventory.h"

#include "engine/hardware/DriveTypes.h"

namespace quillery {

namespace {

class TTextSink : public TReportSink {
public:
    void Section(const std::string& name) override {
        Text.append("[").append(name).append("]\r\n");
    }
    void Entry(const std::string& key, const std::string& value) override {
        Text.append(" ").append(key).append("=").append(value).append("\r\n");
    }
    std::string Text;
};

class TReportWriter {
public:
    explicit TReportWriter(TReportSink& sink) : Sink(sink) {}
    void Section(const std::string& name) { Sink.Section(name); }
    void Entry(const std::string& key, const std::string& value) { Sink.Entry(key, value); }
    template <typename TNumber> void Number(const std::string& key, TNumber value) {
        Entry(key, std::to_string(value));
    }

private:
    TReportSink& Sink;
};

} // namespace

std::string TInventory::RenderReport() const {
    TTextSink text;
    WriteReport(text);
    return std::move(text.Text);
}

void TInventory::WriteReport(TReportSink& sink) const {
    TReportWriter out(sink);
    out.Section("General");
    out.Entry("UserName", UserName);
    out.Entry("HostName", HostName);
    out.Entry("IPAddresses", IPAddresses);
    out.Entry("MACAddresses", MACAddresses);
    out.Entry("WindowsName", WindowsName);
    out.Entry("WindowsSP", WindowsSP);

    // The number runs on across classes: two devices in the first class and one in the second give
    // HW0, HW1 and HW2. A class without devices writes nothing and uses no number.
    int n = 0;
    for (const auto& devices : DeviceClasses) {
        for (const std::string& name : devices->Devices) {
            out.Section("HW" + std::to_string(n++));
            out.Entry("Class", devices->DeviceClass->Identifier);
            out.Entry("Name", name);
        }
    }

    n = 0;
    for (const TDiskDrive& drive : Drives) {
        out.Section("Drive" + std::to_string(n++));
        out.Entry("Drive", std::string(1, drive.Drive));
        out.Entry("Type", GetDriveTypeText(drive.Type));
        // Size and Free appear only when above zero, so a full drive has no Free entry.
        if (drive.Size > 0)
            out.Number("Size", drive.Size);
        if (drive.Free > 0)
            out.Number("Free", drive.Free);
        if (drive.Compressed)
            out.Entry("Compressed", "1");
        if (!drive.FileSystem.empty())
            out.Entry("FileSystem", drive.FileSystem);
    }

    n = 0;
    for (const TSoftware& software : Software) {
        out.Section("SW" + std::to_string(n++));
        out.Entry("Name", software.Name);
        if (!software.Version.empty())
            out.Entry("Version", software.Version);
        if (!software.Developer.empty())
            out.Entry("Developer", software.Developer);
        if (!software.HomePage.empty())
            out.Entry("HomePage", software.HomePage);
    }

    if (!AdditionalNames.Empty()) {
        out.Section("Additional");
        // Names and values are paired by index; a name past the end of the values gets an empty
        // value.
        for (std::size_t i = 0; i < AdditionalNames.Count(); ++i)
            out.Entry(AdditionalNames[i], i < AdditionalValues.Count() ? AdditionalValues[i] : "");
    }

    if (HasDisplaySettings) {
        out.Section("DisplaySettings");
        out.Number("Width", Width);
        out.Number("Height", Height);
        out.Number("BitsPerPixel", BitsPerPixel);
        out.Number("Frequency", Frequency);
    }

    if (Processor.Valid) {
        out.Section("Processor");
        if (Processor.HasName)
            out.Entry("Name", Processor.Name);
        if (Processor.HasSerial)
            out.Entry("Serial", Processor.Serial);
        if (Processor.HasSpeed)
            out.Number("Speed", Processor.Speed);
        out.Number("Count", Processor.Count);
    }
}

TDevicesOfDeviceClass* TInventory::DevicesOfClass(TDeviceClass& classEntry, bool create) {
    // Classes are matched by address, not by identifier, so the entry must stay in its table as
    // long as the inventory refers to it.
    for (const auto& devices : DeviceClasses)
        if (devices->DeviceClass == &classEntry)
            return devices.get();
    if (!create)
        return nullptr;
    // Each group is allocated on its own, so returned pointers stay valid while the list grows.
    // New groups go last, in the order of their first request.
    auto devices = std::make_unique<TDevicesOfDeviceClass>();
    devices->DeviceClass = &classEntry;
    DeviceClasses.push_back(std::move(devices));
    return DeviceClasses.back().get();
}

std::int64_t TInventory::TotalSize() const {
    std::int64_t total = 0;
    // A substituted drive letter stands for a folder on another drive, so counting it would add
    // the same space twice: C: with 100 and a substituted S: with 100 total 100.
    for (const TDiskDrive& drive : Drives)
        if (drive.Type != DriveSubst)
            total += drive.Size;
    return total;
}

std::int64_t TInventory::TotalFree() const {
    std::int64_t total = 0;
    // Skips the same drives as TotalSize, so the two totals can be compared.
    for (const TDiskDrive& drive : Drives)
        if (drive.Type != DriveSubst)
            total += drive.Free;
    return total;
}

bool TInventory::HasCompressedDrive() const {
    for (const TDiskDrive& drive : Drives)
        if (drive.Compressed)
            return true;
    return false;
}

std::string TInventory::ProcessorText() const {
    if (!Processor.Valid)
        return "";
    std::string text;
    // Adds a blank only once the text has content, so absent parts leave no gaps: count 2, name X,
    // speed 3000 and serial A1 give "2x X 3000 (Serial: A1)". A count of 1 is left out.
    auto part = [&text](const std::string& piece) {
        if (!text.empty())
            text += ' ';
        text += piece;
    };
    if (Processor.Count > 1)
        part(std::to_string(Processor.Count) + "x");
    if (Processor.HasName)
        part(Processor.Name);
    if (Processor.HasSpeed)
        part(std::to_string(Processor.Speed));
    if (Processor.HasSerial)
        part("(Serial: " + Processor.Serial + ")");
    return text;
}

} // namespace quillery

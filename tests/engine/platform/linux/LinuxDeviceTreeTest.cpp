/*
 * Lays out a made-up sysfs tree on disk, lets AddDeviceKeysFrom turn it into registry keys, and
 * checks the keys both directly and through the agent's own device enumeration. BuildHost fills
 * the tree with the Add helpers, which make device folders with attribute files and the links
 * under "bus", "class" and "block" that lead to them. The fixture does this anew for each test,
 * and the tree must be complete, with its list of PCI names, before the keys are derived. Many
 * devices are there to be left out, so a change in BuildHost usually needs a look at the expected
 * list as well.
 */
#include "engine/platform/linux/LinuxDeviceTree.h"

#include "engine/MyRegistryUnit.h"
#include "engine/hardware/RegistryDevices.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

using namespace quillery;
namespace fs = std::filesystem;

namespace {

// A sysfs tree in a temporary folder: device folders under "devices", reached through the
// links of "bus", "class" and "block" as on a real system.
class TFakeSysfs {
public:
    // A device folder with its attributes; the path is below "devices".
    fs::path Device(const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& attributes = {}) {
        // Calling this for a folder that exists adds to it, which lets children be made before or
        // after their parents. An attribute name may hold a folder, as "id/vendor" does.
        const fs::path folder = Root / "devices" / path;
        fs::create_directories(folder);
        for (const auto& [name, value] : attributes)
            Write(folder / name, value + "\n");
        return folder;
    }

    void Write(const fs::path& file, const std::string& content) {
        test_support::WriteFile(file, content);
    }

    // A link at the path below the root to a device folder.
    void Link(const std::string& path, const fs::path& target) {
        // The folders above the link are made as needed, but the link itself must be new: a second
        // one at the same path throws.
        fs::create_directories((Root / path).parent_path());
        fs::create_directory_symlink(target, Root / path);
    }

    // Links the device to its bus or class by its "subsystem" link.
    void Subsystem(const fs::path& device, const std::string& path) {
        fs::create_directories(Root / path);
        fs::create_directory_symlink(Root / path, device / "subsystem");
    }

    const test_support::TScratchFolder Scratch;
    // Initialized from Scratch, so it must stay declared after it.
    const fs::path Root = Scratch.Path();
};

// A capability bitmap as the kernel prints it: words of the kernel's word size, highest first.
std::string Bitmap(const std::vector<std::size_t>& bits) {
    // With 64-bit words, bit 0x110 is 272: word 4, bit 16, printed as "10000 0 0 0 0". An empty
    // list prints "0", because there is one word from the start.
    constexpr std::size_t WordBits = sizeof(unsigned long) * 8;
    std::vector<unsigned long> words(1, 0);
    for (const std::size_t bit : bits) {
        if (bit / WordBits >= words.size())
            words.resize(bit / WordBits + 1, 0);
        // The constant must be as wide as the word; a plain int could not be shifted to the upper
        // bits.
        words[bit / WordBits] |= 1UL << (bit % WordBits);
    }
    std::string text;
    // Tests before it decrements, so the unsigned index runs down to 0 and stops without wrapping.
    for (std::size_t i = words.size(); i-- > 0;) {
        char word[32];
        std::snprintf(word, sizeof word, "%lx", words[i]);
        text += word;
        if (i > 0)
            text += ' ';
    }
    return text;
}

// These codes stay well below 0x110, where the mouse buttons in BuildHost begin, so both lists can
// be joined without a bit in common.
std::vector<std::size_t> KeyboardKeys() {
    std::vector<std::size_t> keys;
    for (std::size_t key = 1; key <= 88; ++key)
        keys.push_back(key);
    return keys;
}

// Identify data as the ATA information page holds them, with the model's bytes swapped.
std::string AtaInformationPage(const std::string& model) {
    // The page is a 60-byte header and 512 bytes of identify data, in which the model takes 40
    // bytes from offset 54. Swapping each pair turns "Samsung " into "aSsmnu g". The model must
    // not be longer than 40 characters, or the count of blanks wraps around and the string
    // constructor throws.
    std::string page(572, '\0');
    std::string field = model + std::string(40 - model.size(), ' ');
    for (std::size_t i = 0; i < field.size(); i += 2)
        std::swap(field[i], field[i + 1]);
    page.replace(60 + 54, 40, field);
    return page;
}

// A cut-down pci.ids: vendors at the margin, devices after one tab, subsystems after two. Device
// 3044 of vendor 1106 is left out, so its name must fall back to the number. The last line looks
// like a vendor but stands after the first class line; a reader that went on looking for vendors
// there would give the card abcd:1234 a wrong name.
const char* const PciIds = "# a comment line\n"
                           "10de  NVIDIA Corporation\n"
                           "\t1c03  GP106 [GeForce GTX 1060 6GB]\n"
                           "\t\t1458 3771  GeForce GTX 1060 6GB\n"
                           "8086  Intel Corporation\n"
                           "\t15b8  Ethernet Connection (2) I219-V\n"
                           "\ta170  100 Series/C230 Series Chipset Family HD Audio Controller\n"
                           "\ta102  Q170/Q150/B150/H170/H110/Z170/CM236 Chipset SATA Controller\n"
                           "144d  Samsung Electronics Co Ltd\n"
                           "\ta808  NVMe SSD Controller SM981/PM981/PM983\n"
                           "1106  VIA Technologies, Inc.\n"
                           "\t3038  VT82xx/62xx/VX700/8x0/900 UHCI USB 1.1 Controller\n"
                           "C 02  Network controller\n"
                           "\t00  Ethernet controller\n"
                           "abcd  Not a vendor: the class list has begun\n";

// The subsystem and revision are the same for every card, so cards differ by slot, vendor, device
// and class code. They appear again in the PCI key that the registry test reads.
void AddPci(TFakeSysfs& sysfs, const std::string& slot, const std::string& vendor,
            const std::string& device, const std::string& classCode) {
    const fs::path folder = sysfs.Device("pci0000:00/" + slot, {{"vendor", vendor},
                                                                {"device", device},
                                                                {"class", classCode},
                                                                {"subsystem_vendor", "0x1458"},
                                                                {"subsystem_device", "0x3771"},
                                                                {"revision", "0xa1"}});
    sysfs.Link("bus/pci/devices/" + slot, folder);
}

void AddUsbInterface(TFakeSysfs& sysfs, const fs::path& device, const std::string& name,
                     const std::string& interfaceClass, const std::string& subclass) {
    // Takes the last character of the name as the interface number, "1-1:1.1" giving "01", so
    // names must end in a single digit.
    const std::string number = name.substr(name.size() - 1);
    const fs::path folder = device / name;
    fs::create_directories(folder);
    sysfs.Write(folder / "bInterfaceClass", interfaceClass + "\n");
    sysfs.Write(folder / "bInterfaceSubClass", subclass + "\n");
    sysfs.Write(folder / "bInterfaceNumber", "0" + number + "\n");
    sysfs.Link("bus/usb/devices/" + name, folder);
}

// The lists hold bit numbers, which Bitmap turns into the kernel's text form. Vendor and product
// are fixed, so the devices are told apart by their names, buses and capabilities. The last part
// of the path, such as input0, becomes the name of the link.
void AddInput(TFakeSysfs& sysfs, const std::string& path, const std::string& name,
              const std::string& bus, const std::vector<std::size_t>& events,
              const std::vector<std::size_t>& keys, const std::vector<std::size_t>& relative,
              const std::vector<std::size_t>& absolute) {
    const fs::path folder = sysfs.Device(path, {{"name", name},
                                                {"id/bustype", bus},
                                                {"id/vendor", "046d"},
                                                {"id/product", "c52b"},
                                                {"capabilities/ev", Bitmap(events)},
                                                {"capabilities/key", Bitmap(keys)},
                                                {"capabilities/rel", Bitmap(relative)},
                                                {"capabilities/abs", Bitmap(absolute)}});
    sysfs.Link("class/input/" + folder.filename().string(), folder);
}

// A block device below its parent device, with the parent as its "device".
void AddBlock(TFakeSysfs& sysfs, const fs::path& parent, const std::string& name) {
    const fs::path folder = parent / "block" / name;
    fs::create_directories(folder);
    // The link points back up to the parent, so a walk through the tree that followed links would
    // go in circles.
    fs::create_directory_symlink(parent, folder / "device");
    sysfs.Link("block/" + name, folder);
}

// Vendor and model may be padded with blanks as SCSI devices report them. The folder is returned
// so that the caller can put a block device below it; tape drives and medium changers get none.
fs::path AddScsi(TFakeSysfs& sysfs, const std::string& path, const std::string& type,
                 const std::string& vendor, const std::string& model) {
    const fs::path folder =
        sysfs.Device(path, {{"type", type}, {"vendor", vendor}, {"model", model}});
    sysfs.Link("bus/scsi/devices/" + folder.filename().string(), folder);
    return folder;
}

void BuildHost(TFakeSysfs& sysfs) {
    // The class code, not the name, tells what a card is. The SATA controller, the USB controller
    // and the host bridge have no line in the expected list; the other seven cards have one each.
    AddPci(sysfs, "0000:00:02.0", "0x10de", "0x1c03", "0x030000");
    AddPci(sysfs, "0000:00:03.0", "0x8086", "0x15b8", "0x020000");
    AddPci(sysfs, "0000:00:04.0", "0x8086", "0xa170", "0x040300");
    AddPci(sysfs, "0000:00:05.0", "0x8086", "0xa102", "0x010601"); // SATA
    AddPci(sysfs, "0000:00:06.0", "0x144d", "0xa808", "0x010802"); // NVMe
    AddPci(sysfs, "0000:00:07.0", "0x1106", "0x3044", "0x0c0010"); // FireWire
    AddPci(sysfs, "0000:00:08.0", "0x1106", "0x3038", "0x0c0300"); // USB
    AddPci(sysfs, "0000:00:09.0", "0xabcd", "0x1234", "0x020000");
    AddPci(sysfs, "0000:00:0a.0", "0x8086", "0x1234", "0x060000"); // host bridge
    AddPci(sysfs, "0000:00:10.0", "0x8086", "0x2345", "0x060700"); // CardBus

    const std::string hub = "pci0000:00/0000:00:08.0/usb1";
    const fs::path rootHub = sysfs.Device(hub, {{"idVendor", "1d6b"}, {"idProduct", "0002"}});
    sysfs.Link("bus/usb/devices/usb1", rootHub);
    // Gives the root hub an interface as well; the expected list has no line for hubs.
    AddUsbInterface(sysfs, rootHub, "1-0:1.0", "09", "00");
    const fs::path receiver = sysfs.Device(hub + "/1-1", {{"idVendor", "046d"},
                                                          {"idProduct", "c52b"},
                                                          {"manufacturer", "Logitech"},
                                                          {"product", "USB Receiver"}});
    sysfs.Link("bus/usb/devices/1-1", receiver);
    // Two HID interfaces on one receiver, which is why "Logitech USB Receiver" is expected twice.
    AddUsbInterface(sysfs, receiver, "1-1:1.0", "03", "01");
    AddUsbInterface(sysfs, receiver, "1-1:1.1", "03", "00");
    const fs::path lan = sysfs.Device(hub + "/1-2", {{"idVendor", "0bda"},
                                                     {"idProduct", "8153"},
                                                     {"manufacturer", "Realtek"},
                                                     {"product", "USB 10/100/1000 LAN"}});
    // Class ff is vendor specific and says nothing about the function, so the net folder below the
    // interface is there to show a network adapter.
    AddUsbInterface(sysfs, lan, "1-2:1.0", "ff", "ff");
    fs::create_directories(lan / "1-2:1.0" / "net" / "enx00e04c680001");
    const fs::path webcam = sysfs.Device(hub + "/1-3", {{"idVendor", "046d"},
                                                        {"idProduct", "0825"},
                                                        {"manufacturer", "Logitech"},
                                                        {"product", "Logitech Webcam C270"}});
    // Two video and two audio interfaces of one camera: the expected list has it once under Image
    // and once under MEDIA, not once for each interface.
    AddUsbInterface(sysfs, webcam, "1-3:1.0", "0e", "01");
    AddUsbInterface(sysfs, webcam, "1-3:1.1", "0e", "02");
    AddUsbInterface(sysfs, webcam, "1-3:1.2", "01", "01");
    AddUsbInterface(sysfs, webcam, "1-3:1.3", "01", "02");
    const fs::path stick = sysfs.Device(hub + "/1-4", {{"idVendor", "0781"},
                                                       {"idProduct", "5567"},
                                                       {"manufacturer", "SanDisk"},
                                                       {"product", "Cruzer Blade"}});
    // The stick itself has no line in the expected list; it is seen through its disk, sdb, further
    // down.
    AddUsbInterface(sysfs, stick, "1-4:1.0", "08", "06");

    const std::vector<std::size_t> mouseButtons = {0x110, 0x111, 0x112};
    AddInput(sysfs, "platform/i8042/serio0/input/input0", "AT Translated Set 2 keyboard", "0011",
             {0x00, 0x01, 0x04, 0x11, 0x14}, KeyboardKeys(), {}, {});
    // A touchpad reports absolute positions and no relative axes, yet is expected as a mouse.
    // Testing only for relative movement would lose it.
    AddInput(sysfs, "platform/i8042/serio1/input/input1", "SynPS/2 Synaptics TouchPad", "0011",
             {0x00, 0x01, 0x03}, {0x110, 0x145, 0x14a}, {}, {0x00, 0x01, 0x18});
    // Like the touchpad it has absolute axes and touch bit 0x14a, but neither 0x110 nor 0x145, and
    // it must not be listed as a mouse.
    AddInput(sysfs, "platform/i2c/input/input6", "ELAN touch screen", "0018", {0x00, 0x01, 0x03},
             {0x14a}, {}, {0x00, 0x01, 0x2f, 0x35, 0x36});
    AddInput(sysfs, hub + "/1-1/1-1:1.1/0003:046D:C52B.0002/input/input2", "Logitech M705", "0003",
             {0x00, 0x01, 0x02}, mouseButtons, {0x00, 0x01, 0x08}, {});
    // Has the key event but just the one key 116, so having keys is not enough to count as a
    // keyboard.
    AddInput(sysfs, "LNXSYSTM:00/LNXPWRBN:00/input/input3", "Power Button", "0019", {0x00, 0x01},
             {116}, {}, {});
    // Has button 0x110 and absolute axes as the touchpad does, but 0x140 in place of 0x145; the
    // expected list leaves it out.
    AddInput(sysfs, "platform/pen/input/input4", "Wacom Intuos Pen", "0003", {0x00, 0x01, 0x03},
             {0x110, 0x111, 0x140, 0x14a}, {}, {0x00, 0x01});
    std::vector<std::size_t> combined = KeyboardKeys();
    combined.insert(combined.end(), mouseButtons.begin(), mouseButtons.end());
    // Keyboard and mouse in one input device, expected under both classes. Its number also tests
    // the order: input2 comes before input10 among the mice, which sorting the names as text would
    // reverse.
    AddInput(sysfs, hub + "/1-1/1-1:1.0/0003:046D:C52B.0001/input/input10", "Logitech K400", "0003",
             {0x00, 0x01, 0x02}, combined, {0x00, 0x01}, {});
    AddInput(sysfs, "virtual/input/input9", "ydotoold virtual device", "0006", {0x00, 0x01},
             KeyboardKeys(), {}, {});
    // An event node is listed in class/input beside the input devices but has no name or
    // capabilities here, and it must not add a second keyboard.
    fs::create_directories(sysfs.Root / "devices/platform/i8042/serio0/input/input0/event0");
    sysfs.Link("class/input/event0",
               sysfs.Root / "devices/platform/i8042/serio0/input/input0/event0");

    const std::string ata = "pci0000:00/0000:00:05.0/ata1/host0/target0:0:0/";
    // The SCSI model field holds 16 characters and cuts the name short, and the vendor is just
    // "ATA". The expected full name, "Samsung SSD 860 EVO 500GB", can come only from the
    // information page written next.
    const fs::path disk = AddScsi(sysfs, ata + "0:0:0:0", "0", "ATA     ", "Samsung SSD 860 ");
    sysfs.Write(disk / "vpd_pg89", AtaInformationPage("Samsung SSD 860 EVO 500GB"));
    AddBlock(sysfs, disk, "sda");
    AddBlock(sysfs, AddScsi(sysfs, ata + "0:0:1:0", "5", "HL-DT-ST", "DVDRAM GH24NSD1"), "sr0");
    AddBlock(sysfs,
             AddScsi(sysfs, hub + "/1-4/1-4:1.0/host6/target6:0:0/6:0:0:0", "0", "SanDisk ",
                     "Cruzer Blade    "),
             "sdb");
    const std::string sas = "pci0000:00/0000:00:0c.0/host2/target2:0:0/";
    // Types 1 and 8 are a tape drive and a medium changer. Without a block device, they can be
    // found only through the SCSI bus.
    AddScsi(sysfs, sas + "2:0:0:0", "1", "HP", "Ultrium 5-SCSI");
    AddScsi(sysfs, sas + "2:0:1:0", "8", "IBM", "3573-TL");

    const fs::path nvme = sysfs.Device("pci0000:00/0000:00:06.0/nvme/nvme0",
                                       {{"model", "Samsung SSD 970 EVO Plus 1TB            "}});
    // The subsystem link tells what kind of device the parent of a block device is. The NVMe,
    // virtio, card and floppy parents get one.
    sysfs.Subsystem(nvme, "class/nvme");
    AddBlock(sysfs, nvme, "nvme0n1");
    // Has a vendor number but no model, so a general name, "Virtio Block Device", is expected.
    const fs::path virtio = sysfs.Device("pci0000:00/0000:00:0b.0/virtio1", {{"vendor", "0x1af4"}});
    sysfs.Subsystem(virtio, "bus/virtio");
    AddBlock(sysfs, virtio, "vda");
    const fs::path card = sysfs.Device("platform/mmc0/mmc0:0001", {{"name", "SD32G"}});
    sysfs.Subsystem(card, "bus/mmc");
    AddBlock(sysfs, card, "mmcblk0");
    // A second block device on the same card, as boot partitions have; the card must still be
    // listed once.
    AddBlock(sysfs, card, "mmcblk0boot0");
    const fs::path floppy = sysfs.Device("platform/floppy.0");
    sysfs.Subsystem(floppy, "bus/platform");
    AddBlock(sysfs, floppy, "fd0");
    // Made without AddBlock because a loop device has no "device" link to any hardware, and so it
    // is expected nowhere.
    const fs::path loop = sysfs.Device("virtual/block/loop0");
    sysfs.Link("block/loop0", loop);

    const fs::path battery = sysfs.Device("LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00");
    sysfs.Subsystem(battery, "bus/acpi");
    const fs::path bat0 =
        sysfs.Device("LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0",
                     {{"type", "Battery"}, {"manufacturer", "SMP"}, {"model_name", "5B10W13975"}});
    // Ties the power supply to the ACPI device that carries the subsystem link, while its name is
    // made from the manufacturer and model_name attributes of BAT0 itself.
    fs::create_directory_symlink(battery, bat0 / "device");
    sysfs.Link("class/power_supply/BAT0", bat0);
    sysfs.Link(
        "class/power_supply/AC",
        sysfs.Device("LNXSYSTM:00/LNXSYBUS:00/ACPI0003:00/power_supply/AC", {{"type", "Mains"}}));
    // A battery by type, but its scope says that it feeds a device and not the computer. It must
    // be left out, as must the mains adapter above.
    sysfs.Link("class/power_supply/hid-mouse-battery",
               sysfs.Device(hub + "/1-1/1-1:1.1/power_supply/hid-mouse-battery",
                            {{"type", "Battery"}, {"scope", "Device"}}));

    sysfs.Write(sysfs.Root / "pci.ids", PciIds);
}

class LinuxDeviceTree : public ::testing::Test {
protected:
    void SetUp() override {
        BuildHost(Sysfs);
        // Must follow BuildHost, since the keys are made from what is on disk at this moment.
        AddDeviceKeysFrom(Machine.RegistryData, Sysfs.Root, Sysfs.Root / "pci.ids");
    }

    std::string Text(const std::string& key, const std::string& name) {
        std::string text;
        ReadRegistryString(Machine.RegistryData, TRegRoot::LocalMachine, key, name, text);
        return text;
    }

    // What the agent's enumeration collects from the tree, as "class: name" in report order.
    std::vector<std::string> Collected(bool rootDevices) {
        TDeviceClassTable classes;
        RegisterAgentDeviceClasses(classes);
        TInventory inventory;
        // Runs the agent's real enumeration on the simulated registry, so the tests cover whether
        // the written keys can be read back as devices, not just whether they exist.
        EnumerateRegistryDevices(Machine, inventory, classes, rootDevices);
        std::vector<std::string> found;
        // Goes through the classes in the order of the identifier table, so the result does not
        // follow the order in which BuildHost made the devices. A class without an entry in the
        // inventory is skipped.
        for (const std::string_view identifier : DeviceClassIdentifiers)
            if (TDevicesOfDeviceClass* devices =
                    inventory.DevicesOfClass(classes.Get(identifier), false))
                for (const std::string& name : devices->Devices)
                    found.push_back(std::string(identifier) + ": " + name);
        return found;
    }

    TFakeSysfs Sysfs;
    TSimulatedMachine Machine;
};

} // namespace

TEST_F(LinuxDeviceTree, CollectsTheHostsDevicesUnderTheirClasses) {
    // The whole list is compared, so order and repetitions count, and a device that should have
    // been left out fails the test as well.
    const std::vector<std::string> expected = {
        "Display: NVIDIA Corporation GP106 [GeForce GTX 1060 6GB]",
        "Keyboard: AT Translated Set 2 keyboard",
        "Keyboard: Logitech K400",
        "Mouse: SynPS/2 Synaptics TouchPad",
        "Mouse: Logitech M705",
        "Mouse: Logitech K400",
        "FloppyDisk: Floppy disk drive",
        "CDROM: HL-DT-ST DVDRAM GH24NSD1",
        "DiskDrive: SD32G",
        "DiskDrive: Samsung SSD 970 EVO Plus 1TB",
        "DiskDrive: Samsung SSD 860 EVO 500GB",
        "DiskDrive: SanDisk Cruzer Blade",
        "DiskDrive: Virtio Block Device",
        "TapeDrive: HP Ultrium 5-SCSI",
        "Net: Intel Corporation Ethernet Connection (2) I219-V",
        "Net: Device abcd:1234",
        "Net: Realtek USB 10/100/1000 LAN",
        "MEDIA: Intel Corporation 100 Series/C230 Series Chipset Family HD Audio Controller",
        "MEDIA: Logitech Webcam C270",
        "SCSIAdapter: Samsung Electronics Co Ltd NVMe SSD Controller SM981/PM981/PM983",
        "1394: VIA Technologies, Inc. Device 3044",
        "PCMCIA: Intel Corporation Device 2345",
        "Battery: SMP 5B10W13975",
        "HIDClass: Logitech USB Receiver",
        "HIDClass: Logitech USB Receiver",
        "MediumChanger: IBM 3573-TL",
        "Image: Logitech Webcam C270",
    };
    EXPECT_EQ(Collected(false), expected);

    // The kernel's own virtual devices are software devices under "Root".
    std::vector<std::string> withRoot = expected;
    // Index 3 lies behind the one display and the two keyboards, so the virtual keyboard comes
    // last in its class although input9 is numbered before input10.
    withRoot.insert(withRoot.begin() + 3, "Keyboard: ydotoold virtual device");
    EXPECT_EQ(Collected(true), withRoot);
}

TEST_F(LinuxDeviceTree, WritesControlSetOneWithClassKeysAndPresentInstances) {
    std::uint32_t current = 0;
    ASSERT_TRUE(ReadRegistryInteger(Machine.RegistryData, TRegRoot::LocalMachine, "SYSTEM\\Select",
                                    "Current", current));
    // The value 1 selects ControlSet001, the set whose keys the rest of the test reads.
    EXPECT_EQ(current, 1u);
    const std::string classes = "SYSTEM\\ControlSet001\\Control\\Class\\";
    EXPECT_EQ(Text(classes + "{4D36E968-E325-11CE-BFC1-08002BE10318}", "Class"), "Display");
    EXPECT_EQ(Text(classes + "{745A17A0-74D3-11D0-B6FE-00A0C90F57DA}", "Class"), "HIDClass");

    // The subsystem part puts the device before the vendor: 0x3771 and 0x1458 give 37711458.
    // Hexadecimal letters are in upper case, and the slot is the instance name.
    const std::string adapter = "SYSTEM\\ControlSet001\\Enum\\PCI\\"
                                "VEN_10DE&DEV_1C03&SUBSYS_37711458&REV_A1\\0000:00:02.0";
    EXPECT_EQ(Text(adapter, "Class"), "Display");
    EXPECT_EQ(Text(adapter, "ClassGUID"), "{4D36E968-E325-11CE-BFC1-08002BE10318}");
    // The Control subkey marks the instance as present.
    EXPECT_TRUE(Machine.RegistryData.KeyExists(TRegRoot::LocalMachine, adapter + "\\Control"));

    // A disk keeps the generic description and is named by its model.
    const std::string disk = "SYSTEM\\ControlSet001\\Enum\\SCSI\\"
                             "Disk&Prod_Samsung_SSD_860_EVO_500GB\\sda";
    EXPECT_EQ(Text(disk, "DeviceDesc"), "Disk drive");
    EXPECT_EQ(Text(disk, "FriendlyName"), "Samsung SSD 860 EVO 500GB");
    EXPECT_TRUE(Machine.RegistryData.KeyExists(
        TRegRoot::LocalMachine,
        "SYSTEM\\ControlSet001\\Enum\\Root\\Keyboard&VID_046D&PID_C52B\\input9\\Control"));
}

TEST(LinuxDeviceTreeSources, AnEmptyOrMissingTreeGivesOnlyTheClassKeys) {
    TRegistryTree registry;
    // Neither the tree nor the name list exists. The call must cope with both, and write the class
    // keys all the same, since they do not depend on any hardware.
    AddDeviceKeysFrom(registry, fs::path("/nonexistent/quillery/sysfs"), fs::path());
    EXPECT_FALSE(
        registry.SubKeys(TRegRoot::LocalMachine, "SYSTEM\\ControlSet001\\Control\\Class").empty());
    EXPECT_TRUE(registry.SubKeys(TRegRoot::LocalMachine, "SYSTEM\\ControlSet001\\Enum").empty());
}

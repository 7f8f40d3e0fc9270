#!/usr/bin/python3
"""Checks what Zevezez.exe did in the Wine suite's prefix (see run-wine-tests): the console and
exit status of both runs, the report saved in the folder and the one received over TCP, and each
report value against the fixtures' expected lines or against what Wine and the host say
themselves. Prints one PASS or FAIL line per check; exit status 1 when any check failed.

    check_report.py WORK_FOLDER ZEVEZEZ_EXE [HARDWARE_CHECK_EXE]

WORK_FOLDER holds main/ and root/ (console.txt, stderr.txt, status and out/ of each run) and
received/ (report-N.bin per connection); WINEPREFIX names the prefix.
"""
import fcntl
import math
import os
import re
import socket
import struct
import subprocess
import sys

WINE = os.environ.get("QUILLERY_WINE", "/usr/lib/wine/wine64")
OBJDUMP = "x86_64-w64-mingw32-objdump"
SIOCGIFADDR = 0x8915

# The device class table, in table order.
CLASS_TABLE = [
    "Processor", "Memory", "BIOS", "Monitor", "Display", "Keyboard", "Mouse", "FloppyDisk",
    "CDROM", "DiskDrive", "TapeDrive", "Net", "Modem", "SoundCard", "MEDIA", "SCSIAdapter",
    "1394", "MultiPortSerial", "MultiFunction", "PCMCIA", "MTD", "SmartCardReader", "Infrared",
    "Battery", "HIDClass", "MediumChanger", "Image", "LocalPrinter", "NetPrinter",
]

# What fixtures/devices.reg and fixtures/network-cards.reg give, class by class, in report order.
AUDIO = "Intel(R) 82801AA AC'97 Audio Controller"
NET_ADAPTER = "Intel(R) PRO/1000 MT Network Connection"
FIXTURE_DEVICES = {
    "Keyboard": ["Standard 101/102-Key Keyboard", "HID Keyboard Device", "Key Pad With Pointer"],
    "Mouse": ["Acme Trackball", "HID-compliant mouse"],
    "FloppyDisk": ["GENERIC NEC FLOPPY DISK"],
    "CDROM": ["ACME DVD-RW DRU-810A"],
    "Net": [NET_ADAPTER, "Acme Gigabit Adapter", "Acme Wireless Adapter",
            "Acme Virtual Adapter #2", "Acme Virtual Adapter #3", "Acme Virtual Adapter #4",
            "Acme Virtual Adapter #5"],
    "Modem": ["Acme 56K Modem"],
    "MEDIA": [AUDIO, AUDIO],
    "HIDClass": ["USB Input Device"],
    "Image": ["Acme Virtual Camera"],
}
FIXTURE_DISK = "ACME Disk 500 SCSI Disk Device"
# With -root -keyboard and network cards numbered from 1.
ROOT_RUN_DEVICES = dict(FIXTURE_DEVICES)
del ROOT_RUN_DEVICES["Keyboard"]
ROOT_RUN_DEVICES["MEDIA"] = [AUDIO, AUDIO, "Acme Software Synthesizer"]
ROOT_RUN_DEVICES["Net"] = [NET_ADAPTER]
# Fixture names that no device class may hold.
NEVER_LISTED = [
    "Nested Parameters Modem", "Depth Two Modem", "Acme Fixture Processor 2000",
    "ACME DVD-RW DRU-810A (not present)", "Communications Port (COM1)", "Acme Wave Device",
    "Acme HID Alias Device", "Inactive Control Set Keyboard", "Acme Virtual Adapter #6",
    "Acme Adapter Numbered From One", "Acme Second Adapter Numbered From One",
]

# What fixtures/uninstall.reg and the Start-menu shortcuts give: name, version, developer, home
# page, in report order.
SHORTCUT_PROGRAM = ("Acme Viewer", "2.1.0.7", "Acme Software Ltd", "Acme Viewer.lnk")
EXPECTED_SOFTWARE = [
    ("Alpha Editor", "3.2", "Alpha Soft", "http://alpha.example/"),
    ("Bravo Player", "1.0", "Bravo Inc", ""),
    ("Charlie Runtime", "9.0.30729", "Charlie Corp", ""),
    ("Echo Framework", "4.8", "", ""),
    ("Juliet Notes", "", "", ""),
    ("Kilo Driver", "", "", ""),
    ("Mike Viewer", "", "", ""),
    ("Oscar Component", "", "", ""),
    ("Security Update for Papa (KB200)", "", "", ""),
    ("Quebec Suite", "7.1", "Quebec Ltd", ""),
    ("Romeo Tools", "2.0", "", ""),
    ("Romeo Tools Extra", "", "", ""),
    ("Sierra Shell", "", "", ""),
    ("Uniform App", "", "Uniform Works", ""),
    ("Victor Tool", "", "", "http://victor.example/about"),
    SHORTCUT_PROGRAM,
]

# What the Inventory.txt of drive C: gives.
EXPECTED_ADDITIONAL = [("Room", "12"), ("Desk", "7")]

PROGRESS_STEPS = [
    "User name", "User full name", "Network initialization", "Computer name", "IP address",
    "MAC address", "Windows", "Processor", "Memory", "BIOS", "Devices", "Network cards",
    "Drives", "Printers", "Display adapters and monitors", "Video memory size",
    "Display settings", "Hard drives serial numbers", "Sound cards", "Software",
]
DISK_ERRORS = re.compile(r"(Error on GetPhysicalDeviceHandle \(errcode=\d+\): "
                         r"|SMART Identify command failed \(errcode=\d+\): "
                         r"|Error on GetScsiInquiryData: |Error on SmartIdentifyMiniport: )")
NETBIOS_TEXTS = [
    "good return", "illegal buffer length", "illegal command", "command timed out",
    "message incomplete, issue another command", "illegal buffer address",
    "session number out of range", "no resource available", "session closed",
    "command cancelled", "duplicate name", "name table full",
    "no deletions, name has active sessions", "local session table full",
    "remote session table full", "illegal name number", "no callname",
    "cannot put * in NCB_NAME", "name in use on remote adapter", "name deleted",
    "session ended abnormally", "name conflict detected", "interface busy, IRET before retrying",
    "too many commands outstanding, retry later", "NCB_lana_num field invalid",
    "command completed while cancel occurring", "command not valid to cancel",
    "name defined by anther local process", "environment undefined. RESET required",
    "required OS resources exhausted", "max number of applications exceeded",
    "no saps available for netbios", "requested resources are not available",
    "invalid ncb address or length > segment", "invalid NCB DDID", "lock of user area failed",
    "NETBIOS not loaded", "system error", "asynchronous command is not yet finished",
    "unknown error",
]

# DLLs every Windows has; the agent must need no other.
SYSTEM_DLLS = {
    "advapi32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll",
    "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "version.dll", "winmm.dll",
    "winspool.drv", "ws2_32.dll", "wsock32.dll", "netapi32.dll", "snmpapi.dll", "mpr.dll",
    "iphlpapi.dll", "secur32.dll", "bcrypt.dll", "crypt32.dll", "setupapi.dll", "userenv.dll",
}


class Checks:
    """Counts and prints the results."""

    def __init__(self):
        self.failures = 0

    def equal(self, what, expected, actual):
        if expected == actual:
            print("PASS  %s: %s" % (what, shorten(actual)))
        else:
            self.failures += 1
            print("FAIL  %s:\n        expected %r\n        got      %r" % (what, expected, actual))

    def holds(self, what, condition, detail):
        if condition:
            print("PASS  %s: %s" % (what, shorten(detail)))
        else:
            self.failures += 1
            print("FAIL  %s: %s" % (what, detail))

    @staticmethod
    def note(what, detail):
        print("SKIP  %s: %s" % (what, detail))


def shorten(value):
    text = value if isinstance(value, str) else repr(value)
    return text if len(text) <= 160 else text[:157] + "..."


def read_bytes(path):
    try:
        with open(path, "rb") as source:
            return source.read()
    except OSError:
        return None


def read_text(path):
    data = read_bytes(path)
    return "" if data is None else data.decode("latin-1")


class Report:
    """A report text split into its sections, each a list of (key, value) in file order."""

    def __init__(self, data):
        self.text = data.decode("latin-1")
        self.sections = []
        self.stray_lines = []
        lines = self.text.split("\r\n")
        if lines and lines[-1] == "":
            lines.pop()
        for line in lines:
            if line.startswith("[") and line.endswith("]"):
                self.sections.append((line[1:-1], []))
            elif line.startswith(" ") and "=" in line and self.sections:
                key, value = line[1:].split("=", 1)
                self.sections[-1][1].append((key, value))
            else:
                self.stray_lines.append(line)

    def names(self):
        return [name for name, _ in self.sections]

    def section(self, name):
        for section, entries in self.sections:
            if section == name:
                return dict(entries)
        return None

    def family(self, prefix):
        """The numbered sections prefix0, prefix1, ... up to the first missing number."""
        found = []
        while (entries := self.section("%s%d" % (prefix, len(found)))) is not None:
            found.append(entries)
        return found

    def devices(self):
        return [(hw.get("Class", ""), hw.get("Name", "")) for hw in self.family("HW")]

    def devices_of(self, device_class):
        return [name for cls, name in self.devices() if cls == device_class]


def wine_output(*arguments):
    done = subprocess.run([WINE, *arguments], capture_output=True, timeout=120)
    return done.stdout.decode("latin-1").replace("\r\n", "\n")


def registry_values(key):
    """The values of one key as Wine's own reg tool shows them: name -> (type, text)."""
    values = {}
    for line in wine_output("reg", "query", key).split("\n"):
        match = re.match(r"^    (.*?)    (REG_[A-Z_]+)(?:    (.*))?$", line)
        if match:
            values[match.group(1)] = (match.group(2), match.group(3) or "")
    return values


def wine_environment(name):
    return wine_output("cmd", "/c", "echo", "%" + name + "%").strip()


def snap_speed(speed):
    hundreds_rest = (speed + 4) % 100
    base = speed + 4 - hundreds_rest
    for step in (0, 33, 50, 66):
        if step <= hundreds_rest <= step + 8:
            return base + step
    return speed


def host_model_name():
    for line in read_text("/proc/cpuinfo").split("\n"):
        if line.startswith("model name"):
            return re.sub(" +", " ", line.split(":", 1)[1]).strip()
    return ""


def host_memory_megabytes():
    match = re.search(r"^MemTotal:\s+(\d+) kB", read_text("/proc/meminfo"), re.M)
    return math.ceil(int(match.group(1)) * 1024 / 1048576) if match else 0


def host_ipv4_by_interface():
    """Interface name -> its IPv4 addresses, in the system's interface order: every address
    from the ip tool, else each interface's primary address."""
    addresses = {}
    try:
        listing = subprocess.run(["ip", "-o", "-4", "addr", "show"], capture_output=True,
                                 text=True, timeout=30).stdout
        for line in listing.split("\n"):
            match = re.match(r"^\d+:\s+(\S+)\s+inet\s+([\d.]+)/", line)
            if match:
                addresses.setdefault(match.group(1), []).append(match.group(2))
    except OSError:
        pass
    if addresses:
        return addresses
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        for _, name in socket.if_nameindex():
            try:
                answer = fcntl.ioctl(probe.fileno(), SIOCGIFADDR,
                                     struct.pack("256s", name.encode()[:15]))
            except OSError:
                continue
            addresses[name] = [socket.inet_ntoa(answer[20:24])]
    return addresses


def host_mac(interface):
    return read_text("/sys/class/net/%s/address" % interface).strip().upper().replace(":", "-")


def check_console(checks, run, console, status, stderr, sending):
    checks.equal("%s: exit status" % run, "0", status.strip())
    checks.holds("%s: no crash reported by Wine" % run,
                 "Unhandled" not in stderr and "page fault" not in stderr,
                 "stderr has no unhandled exception")
    lines = console.replace("\r\n", "\n").split("\n")
    while lines and lines[-1] == "":
        lines.pop()
    checks.holds("%s: banner first" % run,
                 lines[:2] == ["", "Quillery 1.0 Inventory Client "], repr(lines[:2]))
    checks.equal("%s: last line" % run, "Operation completed.", lines[-1] if lines else "")
    tail = ["Saving..."] + (["Sending..."] if sending else []) + ["", "Operation completed."]
    checks.equal("%s: delivery lines" % run, tail, lines[-len(tail):])
    progress = [line[2:] for line in lines if re.match(r"^  \S", line)]
    checks.equal("%s: progress steps" % run, PROGRESS_STEPS, progress)
    deeper = [line for line in lines if line.startswith("    ")]
    disk_errors = [line for line in deeper if DISK_ERRORS.match(line[4:])]
    checks.holds("%s: no line about a missing library or function" % run,
                 not any("not found:" in line for line in deeper), repr(deeper))
    return disk_errors


def check_delivery(checks, report_data, received, report_name, host_name):
    checks.equal("report file is named after the computer", host_name + ".ini", report_name)
    checks.equal("one report received over TCP", 1, len(received))
    if received:
        same = received[0] == report_data
        checks.holds("the report received is byte for byte the saved file", same,
                     "%d bytes received, %d saved" % (len(received[0]), len(report_data)))
    checks.holds("every line ends with CR LF",
                 report_data.endswith(b"\r\n")
                 and report_data.count(b"\n") == report_data.count(b"\r\n")
                 and report_data.count(b"\r") == report_data.count(b"\r\n"),
                 "%d lines" % report_data.count(b"\r\n"))


def check_layout(checks, run, report):
    names = report.names()
    shape = []
    for name in names:
        kind = re.sub(r"\d+$", "", name)
        if not shape or shape[-1] != kind:
            shape.append(kind)
    checks.equal("%s: section order" % run,
                 ["General", "HW", "Drive", "SW", "Additional", "DisplaySettings", "Processor"],
                 shape)
    checks.equal("%s: no stray lines" % run, [], report.stray_lines)
    for prefix in ("HW", "Drive", "SW"):
        numbered = [name for name in names if re.fullmatch(prefix + r"\d+", name)]
        checks.equal("%s: %s sections numbered from 0 without gaps" % (run, prefix),
                     ["%s%d" % (prefix, n) for n in range(len(numbered))], numbered)
    classes = [cls for cls, _ in report.devices()]
    positions = [CLASS_TABLE.index(cls) if cls in CLASS_TABLE else -1 for cls in classes]
    checks.holds("%s: device classes in table order" % run,
                 -1 not in positions and positions == sorted(positions),
                 " ".join(dict.fromkeys(classes)))


def check_general(checks, report):
    general = report.section("General") or {}
    checks.equal("[General] keys", ["UserName", "HostName", "IPAddresses", "MACAddresses",
                                    "WindowsName", "WindowsSP"], list(general))
    user = wine_environment("USERNAME")
    checks.equal("UserName is Wine's user (no full name under Wine)", user,
                 general.get("UserName"))
    checks.equal("HostName is Wine's computer name", wine_environment("COMPUTERNAME"),
                 general.get("HostName"))

    by_interface = host_ipv4_by_interface()
    own = [address for addresses in by_interface.values() for address in addresses
           if not address.startswith("127.")] or ["127.0.0.1"]
    reported = (general.get("IPAddresses") or "").split("; ")
    checks.equal("IPAddresses are the host's own IPv4 addresses (loopback aside)",
                 sorted(own), sorted(reported))

    macs = general.get("MACAddresses") or ""
    error = ""
    if (at := macs.find("Error: ")) >= 0:
        macs, error = macs[:at].rstrip(" "), macs[at + len("Error: "):]
    listed = macs.split("  ") if macs else []
    checks.holds("MACAddresses: MAC texts joined by two blanks, each once",
                 all(re.fullmatch(r"[0-9A-F]{2}(-[0-9A-F]{2}){5}", mac) for mac in listed)
                 and len(set(listed)) == len(listed), repr(general.get("MACAddresses")))
    checks.holds("MACAddresses: an error is a NetBIOS result text",
                 error == "" or error in NETBIOS_TEXTS, repr(error))
    host_macs = {host_mac(interface) for interface in os.listdir("/sys/class/net")}
    checks.holds("MACAddresses: each is a host adapter's", set(listed) <= host_macs,
                 "%s of %s" % (listed, sorted(host_macs)))
    wanted = {host_mac(interface) for interface, addresses in by_interface.items()
              if any(not address.startswith("127.") for address in addresses)}
    checks.holds("MACAddresses: the adapters with an IPv4 address are listed",
                 wanted <= set(listed) or (not listed and error), "%s" % sorted(wanted))

    version = re.search(r"(\d+)\.(\d+)\.\d+", wine_output("cmd", "/c", "ver"))
    product = registry_values(r"HKLM\Software\Microsoft\Windows NT\CurrentVersion")
    if version and int(version.group(1)) >= 6:
        checks.equal("WindowsName is the registry's product name (Windows %s.%s)" %
                     version.groups(), product.get("ProductName", ("", ""))[1],
                     general.get("WindowsName"))
    else:
        checks.note("WindowsName", "Wine reports an older Windows version; not compared")
    csd = registry_values(r"HKLM\SYSTEM\CurrentControlSet\Control\Windows").get("CSDVersion")
    service_pack = int("%04x" % int(csd[1], 16)) // 100 if csd and csd[0] == "REG_DWORD" else 0
    checks.equal("WindowsSP from CSDVersion", "SP%d" % service_pack if service_pack else "",
                 general.get("WindowsSP"))
    return general


def check_hardware(checks, report):
    processor = report.section("Processor") or {}
    checks.equal("Processor name is the brand string", host_model_name(), processor.get("Name"))
    count = wine_environment("NUMBER_OF_PROCESSORS")
    checks.equal("Processor count is Wine's", count, processor.get("Count"))
    mhz = registry_values(r"HKLM\HARDWARE\DESCRIPTION\System\CentralProcessor\0").get("~MHz")
    if mhz:
        checks.equal("Processor speed is ~MHz snapped", str(snap_speed(int(mhz[1], 16))),
                     processor.get("Speed"))
    else:
        checks.holds("Processor speed measured", processor.get("Speed", "").isdigit(),
                     repr(processor.get("Speed")))
    parts = [("%sx" % count) if count.isdigit() and int(count) > 1 else "",
             processor.get("Name", ""), processor.get("Speed", "")]
    checks.equal("Processor class holds the processor line alone",
                 [" ".join(part for part in parts if part)], report.devices_of("Processor"))

    memory = report.devices_of("Memory")
    host = host_memory_megabytes()
    match = re.fullmatch(r"(\d+) Mb", memory[0]) if len(memory) == 1 else None
    checks.holds("Memory within 1%% of /proc/meminfo (%d Mb)" % host,
                 match is not None and abs(int(match.group(1)) - host) <= host / 100, memory)

    system = registry_values(r"HKLM\HARDWARE\DESCRIPTION\System")
    bios = system.get("Identifier", ("", ""))[1]
    version = system.get("SystemBiosVersion", ("", ""))
    for part in (version[1].split("\\0")[0] if version[0] == "REG_MULTI_SZ" else "",
                 system.get("SystemBiosDate", ("", ""))[1]):
        bios += (" " if bios else "") + part
    checks.equal("BIOS from Wine's HARDWARE\\DESCRIPTION\\System", [bios] if bios else [],
                 report.devices_of("BIOS"))

    if not os.path.exists("/dev/snd"):
        checks.equal("no sound card without wave devices", [], report.devices_of("SoundCard"))
    else:
        checks.note("SoundCard", "the host has sound devices; not compared")
    if not any(os.path.exists(p) for p in ("/run/cups/cups.sock", "/var/run/cups/cups.sock")):
        checks.equal("no printers without a print system", [],
                     report.devices_of("LocalPrinter") + report.devices_of("NetPrinter"))
    else:
        checks.note("Printers", "the host runs a print system; not compared")

    display = report.section("DisplaySettings") or {}
    checks.holds("DisplaySettings: four numbers",
                 list(display) == ["Width", "Height", "BitsPerPixel", "Frequency"]
                 and all(re.fullmatch(r"-?\d+", value) for value in display.values()),
                 repr(display))


def volume_serial(letter):
    match = re.search(r"Serial Number is ([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})",
                      wine_output("cmd", "/c", "vol", letter + ":"))
    return int(match.group(1) + match.group(2), 16) if match else 0


def check_drives(checks, report):
    dosdevices = os.path.join(os.environ["WINEPREFIX"], "dosdevices")
    letters = sorted(name[0].upper() for name in os.listdir(dosdevices)
                     if re.fullmatch(r"[a-z]:", name))
    drives = report.family("Drive")
    checks.equal("drives are Wine's drive letters", letters, [d.get("Drive") for d in drives])
    checks.holds("C: and Z: are mapped", {"C", "Z"} <= set(letters), " ".join(letters))
    serials = []
    for drive in drives:
        letter = drive.get("Drive", "?")
        root = os.path.join(dosdevices, letter.lower() + ":")
        serial = volume_serial(letter)
        expected_type = "Subst" if serial in serials else "Fixed"
        serials.append(serial)
        if drive.get("Type") not in ("Fixed", "Subst") or not os.path.isdir(root):
            checks.note("Drive %s" % letter, "type %s; not compared" % drive.get("Type"))
            continue
        checks.equal("Drive %s: type by its volume serial %08X" % (letter, serial),
                     expected_type, drive.get("Type"))
        space = os.statvfs(root)
        size = space.f_blocks * space.f_frsize
        reported = int(drive.get("Size", "0"))
        checks.holds("Drive %s: size within 1%% of the file system's %d" % (letter, size),
                     abs(reported - size) <= size / 100, str(reported))
        free = int(drive.get("Free", "0"))
        checks.holds("Drive %s: free space between 0 and the size" % letter,
                     0 < free <= reported, str(free))
        checks.holds("Drive %s: a file system name" % letter, drive.get("FileSystem", "") != "",
                     repr(drive.get("FileSystem")))


def check_devices(checks, run, report, expected, console_disk_errors):
    for device_class, names in expected.items():
        checks.equal("%s: %s devices" % (run, device_class), names,
                     report.devices_of(device_class))
    if "Keyboard" not in expected:
        checks.equal("%s: Keyboard turned off" % run, [], report.devices_of("Keyboard"))
    disks = report.devices_of("DiskDrive")
    with_serials = [name for name in disks if " (Serial: " in name]
    if with_serials:
        checks.equal("%s: disk models with serials replace the registry's names" % run,
                     with_serials, disks)
    else:
        checks.equal("%s: without disk models the registry's disk stays" % run,
                     [FIXTURE_DISK], disks)
        checks.equal("%s: the disk identification's error is shown" % run, 1,
                     len(console_disk_errors))
    listed = [name for _, name in report.devices()]
    checks.equal("%s: fixture devices that must not be listed" % run, [],
                 [name for name in NEVER_LISTED if name in listed])


def check_software(checks, report):
    software = [(sw.get("Name", ""), sw.get("Version", ""), sw.get("Developer", ""),
                 sw.get("HomePage", "")) for sw in report.family("SW")]
    checks.equal("software: uninstall entries, then Start-menu programs", EXPECTED_SOFTWARE,
                 software)
    checks.holds("software: the shortcut's program with the shortcut as home page",
                 SHORTCUT_PROGRAM in software, repr(SHORTCUT_PROGRAM))
    for sw in report.family("SW"):
        order = [key for key in sw]
        if order != [key for key in ("Name", "Version", "Developer", "HomePage") if key in sw]:
            checks.holds("software keys in order", False, repr(order))
    additional = report.section("Additional") or {}
    checks.equal("additional information from C:\\Inventory.txt", EXPECTED_ADDITIONAL,
                 list(additional.items()))


def check_imports(checks, executable):
    try:
        dump = subprocess.run([OBJDUMP, "-p", executable], capture_output=True, text=True,
                              timeout=60).stdout
    except OSError as error:
        checks.holds("import table", False, str(error))
        return
    dlls = re.findall(r"DLL Name: (\S+)", dump)
    others = [dll for dll in dlls if dll.lower() not in SYSTEM_DLLS
              and not dll.lower().startswith("api-ms-win-")]
    checks.holds("Zevezez.exe imports Windows system DLLs only", dlls and not others,
                 " ".join(dlls) + ("; not system: " + " ".join(others) if others else ""))


def check_hardware_tool(checks, tool):
    done = subprocess.run([WINE, tool], capture_output=True, timeout=300)
    output = done.stdout.decode("latin-1").replace("\r\n", "\n").strip()
    checks.holds("HardwareCheck.exe: the machine's answers hold under Wine",
                 done.returncode == 0, output.replace("\n", " | "))


def load_run(work, run):
    folder = os.path.join(work, run)
    out = os.path.join(folder, "out")
    files = sorted(os.listdir(out)) if os.path.isdir(out) else []
    data = read_bytes(os.path.join(out, files[0])) if files else None
    return (read_text(os.path.join(folder, "console.txt")),
            read_text(os.path.join(folder, "status")),
            read_text(os.path.join(folder, "stderr.txt")), files, data)


def main():
    work, executable = sys.argv[1], sys.argv[2]
    hardware_tool = sys.argv[3] if len(sys.argv) > 3 else ""
    checks = Checks()

    console, status, stderr, files, data = load_run(work, "main")
    disk_errors = check_console(checks, "main run", console, status, stderr, sending=True)
    checks.equal("main run: one report in the folder", 1, len(files))
    received_folder = os.path.join(work, "received")
    received = [read_bytes(os.path.join(received_folder, name))
                for name in sorted(os.listdir(received_folder)) if name.endswith(".bin")]
    if data is not None:
        report = Report(data)
        general = check_general(checks, report)
        check_delivery(checks, data, received, files[0], general.get("HostName", ""))
        check_layout(checks, "main run", report)
        check_hardware(checks, report)
        check_drives(checks, report)
        check_devices(checks, "main run", report, FIXTURE_DEVICES, disk_errors)
        check_software(checks, report)

    console, status, stderr, files, data = load_run(work, "root")
    disk_errors = check_console(checks, "-root -keyboard run", console, status, stderr,
                                   sending=False)
    if data is not None:
        check_devices(checks, "-root -keyboard run", Report(data), ROOT_RUN_DEVICES,
                      disk_errors)
    else:
        checks.holds("-root -keyboard run: a report in the folder", False, "none")

    check_imports(checks, executable)
    if hardware_tool:
        check_hardware_tool(checks, hardware_tool)

    print("%s: %d check(s) failed" % ("FAILED" if checks.failures else "PASSED",
                                      checks.failures))
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())

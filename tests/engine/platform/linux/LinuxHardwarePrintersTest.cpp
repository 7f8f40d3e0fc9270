#include "engine/platform/linux/LinuxHardwarePrinters.h"

#include "engine/hardware/HardwareInfo.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

const char* const PrintersConf =
    "# Printer configuration file for CUPS v2.4.2\n"
    "# Written by cupsd\n"
    "NextPrinterId 14\n"
    "<DefaultPrinter Office_Laser>\n"
    "PrinterId 1\n"
    "Info Office laser\n"
    "MakeModel HP LaserJet 1020, hpcups 3.22.10\n"
    "DeviceURI usb://HP/LaserJet%201020?serial=FN0BXYZ\n"
    "State Idle\n"
    "</DefaultPrinter>\n"
    "<Printer Hall>\n"
    "MakeModel Generic PostScript Printer Foomatic/Postscript (recommended)\n"
    "DeviceURI ipp://alice:secret@printsrv.example.com:631/printers/hall\n"
    "</Printer>\n"
    "<Printer Plotter>\n"
    "DeviceURI socket://10.0.0.5:9100\n"
    "</Printer>\n"
    "<Printer Queue>\n"
    "  DeviceURI   lpd://[fe80::1]:515/queue  \r\n"
    "MakeModel Local Raw Printer\n"
    "</Printer>\n"
    "<Printer Canon>\n"
    "DeviceURI smb://bob:pw@WORKGROUP/fileserver/Canon\n"
    "MakeModel Canon iR-ADV C5535\n"
    "</Printer>\n"
    "<Printer Canon2>\n"
    "DeviceURI smb://fileserver2/Canon\n"
    "</Printer>\n"
    "<Printer Brother>\n"
    "DeviceURI dnssd://Brother%20HL-L2350DW._ipp._tcp.local/?uuid=e3248000\n"
    "</Printer>\n"
    "<Printer HpUsb>\n"
    "DeviceURI hp:/usb/OfficeJet_Pro_8710?serial=CN12345\n"
    "</Printer>\n"
    "<Printer HpNet>\n"
    "DeviceURI hp:/net/OfficeJet_Pro_8710?ip=192.168.1.20\n"
    "</Printer>\n"
    "<Printer Pdf>\n"
    "DeviceURI cups-pdf:/\n"
    "</Printer>\n"
    "<Printer Wrapped>\n"
    "DeviceURI beh:/1/3/5/socket://plotter.example:9100\n"
    "</Printer>\n"
    "<Printer Serial>\n"
    "DeviceURI serial:/dev/ttyS0?baud=9600\n"
    "</Printer>\n"
    "<Printer Unfinished>\n"
    "DeviceURI usb://Never/Closed\n";

} // namespace

TEST(LinuxPrinters, TheDeviceUriTellsLocalPrintersFromPrintServers) {
    const struct {
        std::string Server, Port, Driver;
        std::uint32_t Attributes;
    } expected[] = {
        {"", "usb://HP/LaserJet%201020?serial=FN0BXYZ", "HP LaserJet 1020, hpcups 3.22.10", 0x44},
        {"printsrv.example.com", "ipp://printsrv.example.com:631/printers/hall",
         "Generic PostScript Printer Foomatic/Postscript (recommended)", 0x10},
        {"10.0.0.5", "socket://10.0.0.5:9100", "Unknown", 0x10},
        {"fe80::1", "lpd://[fe80::1]:515/queue", "Local Raw Printer", 0x10},
        {"fileserver", "smb://WORKGROUP/fileserver/Canon", "Canon iR-ADV C5535", 0x10},
        {"fileserver2", "smb://fileserver2/Canon", "Unknown", 0x10},
        {"Brother HL-L2350DW._ipp._tcp.local",
         "dnssd://Brother%20HL-L2350DW._ipp._tcp.local/?uuid=e3248000", "Unknown", 0x10},
        {"", "hp:/usb/OfficeJet_Pro_8710?serial=CN12345", "Unknown", 0x40},
        {"192.168.1.20", "hp:/net/OfficeJet_Pro_8710?ip=192.168.1.20", "Unknown", 0x10},
        {"", "cups-pdf:/", "Unknown", 0x40},
        {"plotter.example", "beh:/1/3/5/socket://plotter.example:9100", "Unknown", 0x10},
        {"", "serial:/dev/ttyS0?baud=9600", "Unknown", 0x40},
    };
    const std::vector<TPrinterInfo> printers = ParseCupsPrinters(PrintersConf);
    ASSERT_EQ(printers.size(), std::size(expected));
    for (std::size_t i = 0; i < printers.size(); ++i) {
        EXPECT_EQ(printers[i].ServerName, expected[i].Server) << i;
        EXPECT_EQ(printers[i].PortName, expected[i].Port) << i;
        EXPECT_EQ(printers[i].DriverName, expected[i].Driver) << i;
        EXPECT_EQ(printers[i].Attributes, expected[i].Attributes) << i;
    }
}

TEST(LinuxPrinters, TheReportShowsPortsOfLocalPrintersAndServersOfTheOthers) {
    TSimulatedMachine machine;
    machine.Printers = ParseCupsPrinters("<DefaultPrinter A>\n"
                                         "DeviceURI parallel:/dev/lp0\n"
                                         "MakeModel Epson LQ-570\n"
                                         "</DefaultPrinter>\n"
                                         "<Printer B>\n"
                                         "DeviceURI ipps://carol:pw@print.example.org/ipp/print\n"
                                         "MakeModel Xerox VersaLink C405\n"
                                         "</Printer>\n");
    TNameList local;
    TNameList network;
    GetPrinters(machine, local, network);
    EXPECT_EQ(local, (TNameList{"\"parallel:/dev/lp0\" : Epson LQ-570"}));
    EXPECT_EQ(network, (TNameList{"\"print.example.org\" : Xerox VersaLink C405"}));
}

TEST(LinuxPrinters, AnUnreadableConfigurationIsAFailedEnumeration) {
    EXPECT_FALSE(ReadCupsPrinters("/nonexistent/cups/printers.conf"));
    EXPECT_TRUE(ParseCupsPrinters("").empty());
}

// The main window's image list as data: what each of the 67 image indices shows, the theme icon
// name a desktop offers for it and the picture of our own that stands in where the theme has
// none. Indices are stored in data files (journal icons), so every index keeps its meaning.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quillery {

// The indices other parts name.
enum TImageIndex : int {
    imgProcessor = 0,
    imgMemory = 1,
    imgMonitor = 2,
    imgDisplayAdapter = 3,
    imgFloppyDisk = 4,
    imgOpticalDrive = 5,
    imgDiskDrive = 6,
    imgTapeDrive = 7,
    imgNetworkAdapter = 8,
    imgModem = 9,
    imgSoundCard = 10,
    imgScsiAdapter = 11,
    imgPcmcia = 12,
    imgSmartCardReader = 13,
    imgInfrared = 14,
    imgBattery = 15,
    imgHumanInterface = 16,
    imgMediumChanger = 17,
    imgImaging = 18,
    imgLocalPrinter = 19,
    imgNetworkDrive = 20,
    imgUser = 21,
    imgWindows = 22,
    imgIPAddresses = 23,
    imgMACAddresses = 24,
    imgSoftware = 25,
    imgHistoryGroup = 26,
    imgKeyboard = 27,
    imgMouse = 28,
    imgNetworkPrinter = 29,
    imgBios = 30,
    imgRefresh = 31,
    imgComputer = 32,
    imgMultiFunction = 33,
    imgSubstDrive = 34,
    imgImport = 35,
    imgExportText = 36,
    imgExportTabs = 37,
    imgExportSql = 38,
    imgExportDatabase = 39,
    imgAdditional = 40,
    imgExportWeb = 41,
    imgScheduler = 42,
    imgConfigure = 43,
    imgCollection = 44,
    imgDepartments = 45,
    imgUndesirableSoftware = 46,
    imgHistoryFilters = 47,
    imgComputerReport = 48,
    imgExit = 49,
    imgUndo = 50,
    imgEditMode = 51,
    imgAddComputer = 52,
    imgUnite = 53,
    imgDelete = 54,
    imgFind = 55,
    imgFaq = 56,
    imgCollectionControl = 57,
    imgCopy = 58,
    imgHelp = 59,
    imgMisc = 60,
    imgGeneral = 61,
    imgJournals = 62,
    imgWordTemplate = 63,
    imgHtmlTemplate = 64,
    imgRepair = 65,
    imgReequipment = 66,
};

constexpr int ImageCount = 67;

struct TImageEntry {
    // What the picture stands for, in a few words.
    std::string_view Meaning;
    // The icon's name in the freedesktop naming scheme, looked up in the desktop's theme.
    std::string_view ThemeName;
    // Our own picture's file name (without folder), shared among similar indices.
    std::string_view Fallback;
};

// The entry of an index; an index outside 0 .. ImageCount - 1 has none.
const TImageEntry* ImageEntry(int index);

// Every entry in index order.
const std::array<TImageEntry, ImageCount>& ImageEntries();

} // namespace quillery

/*
 * Carries out one run of the agent: banner, command line, collection, then saving and sending as
 * far as the settings ask for them. Parsing fills the shared settings that the later steps read,
 * and the collected inventory is fetched from GlobalInventory after collection.
 */
#include "collect/CollectMain.h"

#include "engine/CollectInventory.h"
#include "engine/CommandLine.h"
#include "engine/delivery/ReportDelivery.h"

namespace quillery {

namespace {

void PrintBanner(TConsole& console) {
    console.Line("");
    console.Line("Quillery 1.0 Inventory Client ");
    console.Line("");
    console.Line("Hardware and software inventory for office networks.");
    console.Line("https://www.quillery.example");
    console.Line("support@quillery.example");
    console.Line("");
}

} // namespace

int RunZevezez(const std::vector<std::string>& parameters, Machine& machine, TConsole& console) {
    PrintBanner(console);
    TDeviceClassTable& classes = DeviceClassTable();
    // Fills the table only when it is empty, so a repeated call does not register the classes
    // twice; the parser needs it ready.
    if (classes.Count() == 0)
        RegisterAgentDeviceClasses(classes);
    TCollectSettings& settings = CollectSettings();
    // When the parser returns false the run ends before anything is collected, still with status
    // 0.
    if (!ParseCommandLine(parameters, settings, classes, console))
        return 0;

    console.Line("Collecting computer information...");
    CollectInventory(machine, [&console](const std::string& text) { console.Indented(text); });
    console.Line("");

    const TInventory& inventory = *GlobalInventory();
    if (settings.SaveToFolder) {
        console.Line("Saving...");
        SaveReport(inventory, settings.Folder, console);
    }
    if (settings.SendToServers) {
        console.Line("Sending...");
        for (const std::string& address : settings.Addresses)
            SendReport(inventory, address, settings.TimeOut, machine.Resolver(), console);
    }
    console.Line("");
    console.Line("Operation completed.");
    return 0;
}

} // namespace quillery

// The configuration tests' setting: a program folder of their own, the agent's device classes,
// a local computer named "ADMINPC", and every setting back at its default around each test.
#pragma once

#include "database/mail/CredentialSetting.h"
#include "database/store/MyIniFile.h"
#include "engine/DeviceClasses.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "options/InventoryConfig.h"
#include "support/ProgramHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillery::test {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (DeviceClassTable().Count() == 0)
            RegisterAgentDeviceClasses(DeviceClassTable());
        Computer.LocalHost = {true, "ADMINPC", 0};
        Computer.Computer = {true, "ADMINPC", 0};
        SetCredentialMachine(&Computer);
        InventoryConfig::Destroy();
    }
    void TearDown() override {
        InventoryConfig::Destroy();
        SetCredentialMachine(nullptr);
    }

    std::filesystem::path ConfigPath() const { return Home.ConfigPath(); }
    void WriteConfig(const std::string& text) const { Home.WriteConfig(text); }
    std::string ReadConfig() const { return Home.ReadConfig(); }
    // The saved file as a store, to look at single sections.
    TMyIniFile SavedStore() const {
        TMyIniFile store;
        store.SetText(ReadConfig());
        return store;
    }
    // The keys of a section in the order written, its lists as "[name]"; none for no section.
    static std::vector<std::string> KeysOf(TMyIniFile& store, const std::string& section) {
        std::vector<std::string> keys;
        if (!store.SelectSection(section))
            return {"<missing>"};
        for (const auto& entry : store.Current()->Entries)
            keys.push_back(entry.Key);
        for (const auto& list : store.Current()->Subsections)
            keys.push_back("[" + list.Name + "]");
        return keys;
    }

    const test_support::TProgramHome Home;
    const std::filesystem::path Root = Home.Path();
    TSimulatedMachine Computer;
};

} // namespace quillery::test

// A machine whose registry fails, by throwing, on reading the listed keys: the registry error
// that the collection steps must survive, keeping what they found before it.
#pragma once

#include "engine/platform/MachineWrapper.h"

#include <set>
#include <stdexcept>
#include <string>

namespace quillery::test {

// Throws on every read of the values and subkeys of the keys in Faulty.
class TFaultyRegistry : public TRegistryWrapper {
public:
    using TRegistryWrapper::TRegistryWrapper;

    std::vector<std::string> SubKeys(TRegRoot root, const std::string& key) const override {
        Check(key);
        return TRegistryWrapper::SubKeys(root, key);
    }
    std::optional<TRegValue> Value(TRegRoot root, const std::string& key,
                                   const std::string& name) const override {
        Check(key);
        return TRegistryWrapper::Value(root, key, name);
    }

    std::set<std::string> Faulty;

private:
    void Check(const std::string& key) const {
        if (Faulty.count(key) > 0)
            throw std::runtime_error("unreadable key " + key);
    }
};

// The wrapped machine with its registry behind a TFaultyRegistry.
class TFaultyMachine : public TMachineWrapper {
public:
    explicit TFaultyMachine(Machine& target)
        : TMachineWrapper(target), Faults(target.GetRegistry()) {}

    const Registry& GetRegistry() const override { return Faults; }

    TFaultyRegistry Faults;
};

} // namespace quillery::test

// The system registry, read only, as the machine interface's registry view.
#pragma once

#include "engine/platform/Machine.h"

namespace quillery {

class TWin32Registry : public Registry {
public:
    bool KeyExists(TRegRoot root, const std::string& key) const override;
    std::vector<std::string> SubKeys(TRegRoot root, const std::string& key) const override;
    std::optional<TRegValue> Value(TRegRoot root, const std::string& key,
                                   const std::string& name) const override;
};

} // namespace quillery

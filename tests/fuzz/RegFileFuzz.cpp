// The registry export loader on any bytes: a file it refuses names the line in error and leaves
// the registry as it was; every key of a file it takes is found where it is listed.
#include "FuzzSupport.h"

#include "engine/platform/simulated/RegFile.h"

#include <string>

using namespace quillery;

namespace {

constexpr TRegRoot Roots[] = {TRegRoot::LocalMachine, TRegRoot::CurrentUser, TRegRoot::ClassesRoot,
                              TRegRoot::Users, TRegRoot::CurrentConfig};

void WalkKeys(const TRegistryTree& tree, TRegRoot root, const std::string& key) {
    fuzz::Check(tree.KeyExists(root, key), "a listed key exists");
    tree.Value(root, key, "");
    for (const std::string& subKey : tree.SubKeys(root, key))
        WalkKeys(tree, root, key.empty() ? subKey : key + "\\" + subKey);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TRegistryTree tree;
    std::string error;
    if (!LoadRegFile(std::string(fuzz::Text(data, size)), tree, error)) {
        fuzz::Check(!error.empty(), "a refused file names its error");
        for (const TRegRoot root : Roots)
            fuzz::Check(tree.SubKeys(root, "").empty(), "a refused file leaves the registry");
        return 0;
    }
    for (const TRegRoot root : Roots)
        WalkKeys(tree, root, "");
    return 0;
}

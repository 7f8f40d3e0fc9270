// Zevezez: collects this computer's inventory and delivers the report.
#include "collect/CollectMain.h"
#include "engine/MachineSelection.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

class TStandardOutput : public quillery::TConsole {
public:
    void Write(std::string_view text) override {
        // Written by length, because a string_view need not end in a null character.
        std::fwrite(text.data(), 1, text.size(), stdout);
        // Flushed after each write so that progress appears at once, even when the output is
        // piped.
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    TStandardOutput console;
    std::string error;
    const auto machine = quillery::CreateMachine(error);
    if (!machine) {
        console.Line(error);
        return 0;
    }
    // Skips the program's name, which RunZevezez does not expect.
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    return quillery::RunZevezez(parameters, *machine, console);
}

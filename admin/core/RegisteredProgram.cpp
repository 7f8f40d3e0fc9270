/*
 * Finds the command registered for a file extension and turns it into a program and its parameters
 * for one document. RegisteredOpenCommand follows two registry values, extension to class and
 * class to command; ProgramCallForDocument only works on text and starts nothing.
 */
#include "admin/core/RegisteredProgram.h"

#include "engine/MyRegistryUnit.h"
#include "util/StringUtils.h"

namespace quillery {

std::optional<std::string> RegisteredOpenCommand(const Registry& registry,
                                                 std::string_view extension) {
    std::string documentClass;
    if (!ReadRegistryString(registry, TRegRoot::ClassesRoot, std::string(extension), "",
                            documentClass))
        return std::nullopt;
    std::string command;
    if (!ReadRegistryString(registry, TRegRoot::ClassesRoot,
                            documentClass + "\\Shell\\Open\\Command", "", command))
        return std::nullopt;
    return command;
}

TProgramCall ProgramCallForDocument(std::string_view command, std::string_view document) {
    TProgramCall call;
    if (!command.empty() && command.front() == '"') {
        const std::size_t end = command.find('"', 1);
        // With no closing quote the whole rest is the program and the parameters stay empty.
        call.Program =
            std::string(command.substr(1, end == std::string_view::npos ? end : end - 1));
        // Dropping the quotes here keeps a quoted "%1" from being quoted twice, as the document
        // brings its own pair.
        if (end != std::string_view::npos)
            call.Parameters = ReplaceAll(command.substr(end + 1), "\"", "");
    } else {
        const std::size_t blank = command.find(' ');
        // Without a blank the count is npos, which takes the whole command.
        call.Program = std::string(command.substr(0, blank));
        if (blank != std::string_view::npos)
            call.Parameters = std::string(command.substr(blank + 1));
    }
    const std::string quoted = "\"" + std::string(document) + "\"";
    if (call.Parameters.find("%1") != std::string::npos)
        call.Parameters = ReplaceAll(call.Parameters, "%1", quoted);
    else
        call.Parameters += " " + quoted;
    return call;
}

} // namespace quillery

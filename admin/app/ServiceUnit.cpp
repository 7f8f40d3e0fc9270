/*
 * Registers and removes the program as a systemd service by writing or deleting one unit file.
 * Installing and uninstalling both take the path from UnitPath and call systemctl only when
 * TellsServiceManager allows it, so a unit written to another folder leaves the system alone. Each
 * returns its success and a message for the user.
 */
#include "admin/app/ServiceUnit.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace quillery {

namespace {

constexpr const char* SystemUnitFolder = "/etc/systemd/system";

fs::path UnitPath() {
    return fs::path(ServiceUnitFolder()) / (std::string(ServiceName) + ".service");
}

// Only the system's own folder is known to the service manager; a folder standing in for it
// is written without telling anybody.
bool TellsServiceManager() {
    // The paths are compared as written, without looking at the disk, and systemctl must also be
    // found.
    return fs::path(ServiceUnitFolder()) == fs::path(SystemUnitFolder) &&
           !QStandardPaths::findExecutable("systemctl").isEmpty();
}

bool RunSystemctl(const QStringList& arguments) {
    // Waits for the command to end. A command that cannot start or crashes gives a negative code
    // and so counts as failed.
    return QProcess::execute("systemctl", arguments) == 0;
}

// A path with blanks is quoted so that the service manager takes it as one word.
std::string CommandWord(const std::string& path) {
    if (path.find_first_of(" \t") == std::string::npos)
        return path;
    return "\"" + path + "\"";
}

} // namespace

std::string ServiceUnitFolder() {
    const char* folder = std::getenv("QUILLERY_UNIT_DIR");
    // A variable that is set but empty counts as unset.
    return folder && *folder ? std::string(folder) : std::string(SystemUnitFolder);
}

std::string ServiceUnitText(const std::string& executablePath) {
    // The switch is added after the quoted path, so it stays a separate argument: "/opt/My
    // Box/Quillbox" /asservice.
    return std::string("[Unit]\n") + "Description=" + ServiceDisplayName + "\n" +
           "After=network.target\n" + "\n" + "[Service]\n" + "Type=simple\n" +
           "ExecStart=" + CommandWord(executablePath) + " /asservice\n" + "\n" + "[Install]\n" +
           "WantedBy=multi-user.target\n";
}

bool InstallService(const std::string& executablePath, std::string& message) {
    const fs::path path = UnitPath();
    {
        // The inner block closes the file before systemctl is asked to read it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << ServiceUnitText(executablePath);
        // Flushing brings out write errors still in the buffer; a file that could not be opened
        // fails here as well.
        if (!out.flush()) {
            message = "Unable to write the service unit " + path.string();
            return false;
        }
    }
    // Enabling is tried only if the reload worked. On failure the unit file stays in place.
    // Enabling makes the service start at boot but does not start it now.
    if (TellsServiceManager() &&
        (!RunSystemctl({"daemon-reload"}) ||
         !RunSystemctl({"enable", QString::fromStdString(path.filename().string())}))) {
        message = "The service unit " + path.string() + " was written but could not be enabled";
        return false;
    }
    message = std::string("Service ") + ServiceName + " installed: " + path.string();
    return true;
}

bool UninstallService(std::string& message) {
    const fs::path path = UnitPath();
    std::error_code error;
    if (!fs::exists(path, error)) {
        message = std::string("Service ") + ServiceName + " is not installed";
        return false;
    }
    // Done while the unit file still exists. The result is ignored, so a failed disable does not
    // keep the file from being removed.
    if (TellsServiceManager())
        RunSystemctl({"disable", QString::fromStdString(path.filename().string())});
    if (!fs::remove(path, error)) {
        message = "Unable to remove the service unit " + path.string();
        return false;
    }
    // The second call makes the service manager drop the unit it had loaded.
    if (TellsServiceManager())
        RunSystemctl({"daemon-reload"});
    message = std::string("Service ") + ServiceName + " removed";
    return true;
}

} // namespace quillery

/*
 * Delivers a rendered inventory to a folder or over TCP and prints failures on the console, since
 * neither function returns a result. Sending parses the address, creates the socket, connects and
 * sends, and the first step that fails prints its message and ends the call. The same timeOut goes
 * to resolving, connecting and sending separately, so a call may take about three times that long.
 */
#include "engine/delivery/ReportDelivery.h"

#include "engine/delivery/IPUtils.h"
#include "engine/files/HostFileName.h"
#include "engine/files/MyFile.h"

namespace quillery {

void SaveReport(const TInventory& inventory, const std::string& folder, TConsole& console) {
    std::string path = folder;
    // An empty folder gets no separator, so the path is then the bare file name and not one that
    // starts at a root.
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += inventory.HostName + ".ini";
    // A computer name that would lead the path elsewhere names no file here.
    const TSaveResult saved = IsUsableHostFileName(inventory.HostName)
                                  ? SaveFileSafely(path, inventory.RenderReport())
                                  : TSaveResult::CannotCreate;
    switch (saved) {
    case TSaveResult::Saved:
        break;
    case TSaveResult::CannotCreate:
        console.Indented("Unable to create file \"" + path + "\"");
        break;
    case TSaveResult::CannotWrite:
        console.Indented("Unable to save to the file \"" + path + "\"");
        break;
    }
}

void SendReport(const TInventory& inventory, const std::string& address, std::int32_t timeOut,
                const std::shared_ptr<HostResolver>& resolver, TConsole& console) {
    std::string text = inventory.RenderReport();
    // The text sent ends before its first zero byte. A report that starts with one becomes empty,
    // and then nothing is sent and nothing is printed.
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
    if (text.empty())
        return;

    TSocketAddress target;
    // A host name that does not resolve in time also ends here, with the same message as a
    // malformed address.
    if (!ParseAddress(address, DefaultReportPort, timeOut, resolver, target)) {
        console.Indented("Incorrect address: " + address);
        return;
    }
    Result<TSocket> created = CreateTcpSocket();
    if (!created) {
        console.Indented("Unable to create TCP/IP socket");
        return;
    }
    TSocket& socket = created.Value();
    if (!ConnectWithTimeOut(socket, target, timeOut)) {
        socket.Close();
        console.Indented("Unable to connect to " + address);
        console.Indented("Please, make sure, that Quillbox starter on " + address + ",");
        console.Indented("and the following box is checked on it:");
        console.Indented("\"Inventory Options | Collection | Server | Receive information...\"");
        return;
    }
    if (!SendWithTimeOut(socket, text, timeOut))
        console.Indented("Unable to send data to " + address);
}

} // namespace quillery

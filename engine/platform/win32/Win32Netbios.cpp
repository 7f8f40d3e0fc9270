// NetBIOS requests through "netapi32.dll", bound at run time: the request's fields go into an
// all-zero control block, the system writes its answer into the request's own buffer, and the
// completion code comes back.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32Library.h"

#include <nb30.h>

#include <algorithm>
#include <limits>

namespace quillery {

namespace {

using TNetbiosCall = UCHAR(WINAPI*)(PNCB);

} // namespace

// Without the function the request cannot be made, which the caller counts as a system error.
bool TWin32Machine::Netbios(TNetbiosRequest& request) {
    static const TNetbiosCall call =
        BindFunction<TNetbiosCall>(FindLibrary("netapi32.dll"), "Netbios");
    if (call == nullptr)
        return false;
    NCB block{};
    block.ncb_command = request.Command;
    block.ncb_lana_num = request.LanaNumber;
    block.ncb_lsn = request.SessionNumber;
    std::copy_n(request.CallName.begin(), std::min<std::size_t>(request.CallName.size(), NCBNAMSZ),
                block.ncb_callname);
    if (!request.Buffer.empty()) {
        block.ncb_buffer = reinterpret_cast<PUCHAR>(request.Buffer.data());
        block.ncb_length = static_cast<WORD>(
            std::min<std::size_t>(request.Buffer.size(), std::numeric_limits<WORD>::max()));
    }
    // A synchronous request returns its completion code; some refusals (an adapter number
    // out of range) are only returned, with the block left untouched.
    request.CompletionCode = call(&block);
    return true;
}

} // namespace quillery

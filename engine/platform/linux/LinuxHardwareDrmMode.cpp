/*
 * Asks a DRM card node which mode it is showing now. The card's CRTC ids (its display pipes) are
 * listed first, then each CRTC is queried in turn, and the first one with a valid mode supplies
 * width, height and refresh rate. A last request for that CRTC's framebuffer adds the bits per
 * pixel. Each request passes a zero-initialised structure that the kernel both reads and fills, so
 * fields left at zero are part of the question.
 */
#include "engine/platform/linux/LinuxHardwareDrmMode.h"

#include "engine/platform/io/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <vector>

namespace quillery {

namespace {

// The kernel's mode-setting structures (its stable interface, drm_mode.h), declared here because
// the system headers for them come with a separate development package.
struct TDrmCardResources {
    std::uint64_t FramebufferIds = 0;
    std::uint64_t CrtcIds = 0;
    std::uint64_t ConnectorIds = 0;
    std::uint64_t EncoderIds = 0;
    std::uint32_t FramebufferCount = 0;
    std::uint32_t CrtcCount = 0;
    std::uint32_t ConnectorCount = 0;
    std::uint32_t EncoderCount = 0;
    std::uint32_t MinWidth = 0;
    std::uint32_t MaxWidth = 0;
    std::uint32_t MinHeight = 0;
    std::uint32_t MaxHeight = 0;
};

struct TDrmModeInfo {
    std::uint32_t Clock = 0;
    std::uint16_t HDisplay = 0;
    std::uint16_t HSyncStart = 0;
    std::uint16_t HSyncEnd = 0;
    std::uint16_t HTotal = 0;
    std::uint16_t HSkew = 0;
    std::uint16_t VDisplay = 0;
    std::uint16_t VSyncStart = 0;
    std::uint16_t VSyncEnd = 0;
    std::uint16_t VTotal = 0;
    std::uint16_t VScan = 0;
    std::uint32_t VRefresh = 0;
    std::uint32_t Flags = 0;
    std::uint32_t Type = 0;
    char Name[32] = {};
};

struct TDrmCrtc {
    std::uint64_t SetConnectors = 0;
    std::uint32_t ConnectorCount = 0;
    std::uint32_t CrtcId = 0;
    std::uint32_t FramebufferId = 0;
    std::uint32_t X = 0;
    std::uint32_t Y = 0;
    std::uint32_t GammaSize = 0;
    std::uint32_t ModeValid = 0;
    TDrmModeInfo Mode;
};

struct TDrmFramebuffer {
    std::uint32_t FramebufferId = 0;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t Pitch = 0;
    std::uint32_t BitsPerPixel = 0;
    std::uint32_t Depth = 0;
    std::uint32_t Handle = 0;
};

// The kernel copies these structures byte for byte, so field order and width must stay as they
// are. TDrmModeInfo, for example, is 4 + 10 * 2 + 3 * 4 + 32 = 68 bytes, and TDrmCrtc is 8 + 7 * 4
// + 68 = 104.
static_assert(sizeof(TDrmCardResources) == 64);
static_assert(sizeof(TDrmModeInfo) == 68);
static_assert(sizeof(TDrmCrtc) == 104);
static_assert(sizeof(TDrmFramebuffer) == 28);

// _IOWR packs the size of the structure into the request code, so a changed structure would also
// change the request the kernel sees.
constexpr unsigned long GetResources = _IOWR('d', 0xA0, TDrmCardResources);
constexpr unsigned long GetCrtc = _IOWR('d', 0xA1, TDrmCrtc);
constexpr unsigned long GetFramebuffer = _IOWR('d', 0xAD, TDrmFramebuffer);

// Retried while the kernel asks for it, as mode-setting clients do.
bool Request(int descriptor, unsigned long code, void* data) {
    int result = 0;
    do {
        result = ::ioctl(descriptor, code, data);
    } while (result == -1 && (errno == EINTR || errno == EAGAIN));
    return result == 0;
}

// The card's node, opened for reading and writing where that is allowed, else for reading.
TFile OpenCard(const std::string& path) {
    // O_CLOEXEC keeps the descriptor from leaking into programs this process starts.
    TFile node(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (!node.IsOpen())
        node = TFile(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return node;
}

std::vector<std::uint32_t> CrtcIds(int descriptor) {
    // With all counts zero the kernel writes no lists and only reports how many ids there are.
    TDrmCardResources counts;
    if (!Request(descriptor, GetResources, &counts) || counts.CrtcCount == 0)
        return {};
    std::vector<std::uint32_t> ids(counts.CrtcCount);
    TDrmCardResources list;
    // Only the CRTC list gets a buffer; the other counts stay zero, so their null pointers are not
    // written through.
    list.CrtcCount = counts.CrtcCount;
    list.CrtcIds = reinterpret_cast<std::uintptr_t>(ids.data());
    if (!Request(descriptor, GetResources, &list))
        return {};
    // The count may change between the two requests. Room for 4 and a reported 3 leaves 3 ids; a
    // reported 5 still leaves the 4 there was room for.
    ids.resize(std::min<std::size_t>(ids.size(), list.CrtcCount));
    return ids;
}

} // namespace

std::optional<TDisplayMode> DrmCurrentMode(const std::string& node) {
    const TFile card = OpenCard(node);
    if (!card.IsOpen())
        return std::nullopt;
    // The descriptor belongs to card, which must outlive each request below.
    const int descriptor = static_cast<int>(card.NativeHandle());
    for (const std::uint32_t id : CrtcIds(descriptor)) {
        TDrmCrtc crtc;
        crtc.CrtcId = id;
        // A CRTC that cannot be read or drives no picture is passed over, not treated as a failure
        // of the card.
        if (!Request(descriptor, GetCrtc, &crtc) || crtc.ModeValid == 0)
            continue;
        TDisplayMode mode{crtc.Mode.HDisplay, crtc.Mode.VDisplay, 0,
                          static_cast<std::int32_t>(crtc.Mode.VRefresh)};
        TDrmFramebuffer framebuffer;
        framebuffer.FramebufferId = crtc.FramebufferId;
        // A failed framebuffer request costs only the depth; the size and refresh rate are still
        // returned.
        if (crtc.FramebufferId != 0 && Request(descriptor, GetFramebuffer, &framebuffer))
            mode.BitsPerPixel = static_cast<std::int32_t>(framebuffer.BitsPerPixel);
        return mode;
    }
    return std::nullopt;
}

} // namespace quillery

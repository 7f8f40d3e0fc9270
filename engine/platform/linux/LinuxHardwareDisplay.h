// This host's display adapters and monitors as the kernel's DRM sysfs folders show them: cards,
// their connectors, the monitor names in EDID and the monitors' preferred modes.
#pragma once

#include "engine/platform/Machine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillery {

struct TDrmConnector {
    std::string Name; // "HDMI-A-1"
    std::filesystem::path Folder;
    bool Connected = false;
};

struct TDrmCard {
    std::string Name; // "card0", also its node's name under /dev/dri
    std::filesystem::path Folder;
    bool BootVga = false; // the adapter the firmware started the display on
    std::vector<TDrmConnector> Connectors;

    bool Attached() const;
    std::vector<TDrmConnector> ConnectedConnectors() const;
};

// The cards in number order, each with its connectors in name order.
std::vector<TDrmCard> DrmCards(const std::filesystem::path& drmFolder);
// The card the firmware booted on, else the first with a monitor, else the first; none when
// there is no card.
std::optional<std::size_t> PrimaryDrmCard(const std::vector<TDrmCard>& cards);
// The device's name (PCI name list, USB strings or driver), else the card's own name.
std::string DrmAdapterName(const TDrmCard& card, const std::filesystem::path& idsFile);
// The monitor name descriptor of an EDID block; empty when there is none.
std::string EdidMonitorName(const std::string& edid);
// The EDID name of the connected monitor, else the connector's name.
std::string DrmMonitorName(const TDrmConnector& connector);
// Width and height of the first (preferred) mode of the card's first connected monitor that
// lists one; depth and refresh rate are not known there and stay 0.
std::optional<TDisplayMode> DrmPreferredMode(const TDrmCard& card);

} // namespace quillery

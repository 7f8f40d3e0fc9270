// The help: one HTML page per topic, opened in the user's web browser from the help folder the
// current language chose. There is no help window of our own: the browser owns what it shows,
// so closing the help at the end of the program has nothing to close.
#pragma once

#include <string>

namespace quillery {

// Opens the topic's page ("topic#anchor" opens the page at the anchor). A missing page gives
// the error box "Help file not found" naming the page as configured ("Help/Inventory.htm").
void ShowHelpTopic(const std::string& topic);

// Nothing to do with a browser: kept so the shut-down sequence reads as it always has.
void CloseHelp();

} // namespace quillery

#include "util/UserInteraction.h"

namespace quillery {

namespace {

class TNobody : public TUserInteraction {
public:
    void ShowInfoBox(const std::string&) override {}
    void ShowErrorBox(const std::string&) override {}
    bool AskYesNo(const std::string&, TDefaultAnswer byDefault) override {
        return byDefault == TDefaultAnswer::Yes;
    }
    std::optional<std::string> InputQuery(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void BeginProgress(const std::string&, std::size_t) override {}
    void StepProgress() override {}
    bool StopPressed() override { return false; }
    void EndProgress() override {}
};

TNobody Nobody;
TUserInteraction* Installed = nullptr;

} // namespace

void SetUserInteraction(TUserInteraction* interaction) {
    Installed = interaction;
}

TUserInteraction& UserInteraction() {
    return Installed ? *Installed : Nobody;
}

// Previous is saved before the pointer changes, so nested scopes must end in reverse order; a null
// Previous brings the silent fallback back.
TUserInteractionScope::TUserInteractionScope(TUserInteraction& interaction) : Previous(Installed) {
    Installed = &interaction;
}

TUserInteractionScope::~TUserInteractionScope() {
    Installed = Previous;
}

} // namespace quillery

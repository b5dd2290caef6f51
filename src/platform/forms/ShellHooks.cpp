#include "ShellHooks.h"

namespace forms {

namespace {
PostingConfirmation& postingConfirmation() {
    static PostingConfirmation confirmation;
    return confirmation;
}
std::function<void()>& dischargesRefresh() {
    static std::function<void()> refresh;
    return refresh;
}
} // namespace

void setPostingConfirmation(PostingConfirmation confirmation) {
    postingConfirmation() = std::move(confirmation);
}

bool confirmPosting(QWidget* parent, const QString& postOrCancel) {
    const auto& confirmation = postingConfirmation();
    return confirmation ? confirmation(parent, postOrCancel) : false;
}

void setDischargesRefresh(std::function<void()> refresh) { dischargesRefresh() = std::move(refresh); }

void refreshDischarges() {
    if (const auto& refresh = dischargesRefresh())
        refresh();
}

} // namespace forms

/*
 * Clicking a link never makes the view navigate: anchorClicked passes https links to the owner as
 * httpsLinkClicked and drops all others.
 */
#include "ui/safehtmlview.h"

namespace quintora {

SafeHtmlView::SafeHtmlView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        if (link.scheme() == QLatin1String("https"))
            emit httpsLinkClicked(link);
    });
}

// Every resource request gets an empty QVariant, whatever its type or URL.
QVariant SafeHtmlView::loadResource(int, const QUrl &) { return {}; }

} // namespace quintora

#pragma once
// A view of HTML from outside (the update server's pages): it runs nothing and loads nothing by
// itself (no images, style sheets or local files), and offers only https links to its owner.

#include <QTextBrowser>

namespace quintora {

class SafeHtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit SafeHtmlView(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;

signals:
    void httpsLinkClicked(const QUrl &link);
};

} // namespace quintora

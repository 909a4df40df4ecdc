#pragma once

#include <QImage>
#include <QMap>
#include <QVariant>
#include <QWidget>

// The base of the content of every dockable panel: its id, title and icon,
// the least size it needs inside a panel, its collapsed form and a map of
// named properties that the window layout stores. The toolkit never deletes
// a panel widget; the application owns them.
class YPanelWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(int defaultEdge MEMBER defaultEdge)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QSize minimumPanelSize MEMBER minimumPanelSize)
    Q_PROPERTY(QImage image READ image WRITE setImage)
    Q_PROPERTY(bool collapsed READ isCollapsed WRITE setCollapsed)
    Q_PROPERTY(int resizePolicy MEMBER resizePolicy CONSTANT)
public:
    YPanelWidget(int id, const QString& title, int resizePolicy, QWidget* parent = nullptr);
    YPanelWidget(int id, int resizePolicy, QWidget* parent = nullptr);
    ~YPanelWidget() override;

    int id;
    int defaultEdge = 4;
    QString title;
    QSize minimumPanelSize{50, 50};
    bool collapsed = false;
    // 2: the dock column may give the widget free length; anything else keeps its length.
    int resizePolicy;
    QMap<QString, QVariant> properties;

    void setImage(const QImage& picture);
    // False, leaving a null image, when the file cannot be read.
    bool loadImage(const QString& path);
    const QImage& image() const { return icon; }

    bool isCollapsed() const { return collapsed; }
    // collapse() or expand() run only when the state changes.
    void setCollapsed(bool c);
    QVariant panelProperty(const QString& name, const QVariant& fallback) const;

public slots:
    virtual void propertiesRestored() {}
    // The room kept visible under the header while collapsed.
    virtual QSize collapsedSize() const { return QSize(0, 0); }
    virtual void collapse() {}
    virtual void expand() {}

private:
    void init();
    QImage icon;
};

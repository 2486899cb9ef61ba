#pragma once

#include <QMimeData>
#include <QStringList>
#include <QVariant>

namespace support {

// A clipboard whose owner never answers: every question about it, its formats or its data, is one
// request that waits for Qt's timeout on X11, and comes back empty. `requests` counts them.
class SilentMimeData : public QMimeData {
public:
    explicit SilentMimeData(int &requests) : requests_(requests) {}
    QStringList formats() const override
    {
        ++requests_;
        return {};
    }

protected:
    QVariant retrieveData(const QString &, QMetaType) const override
    {
        ++requests_;
        return {};
    }

private:
    int &requests_;
};

}  // namespace support

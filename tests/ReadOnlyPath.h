#pragma once
// A file or folder that this user cannot write, given back when the object goes. Permission bits do
// not stop root, so root sets the immutable attribute as well.
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

class ReadOnlyPath
{
public:
    explicit ReadOnlyPath(const QString &path)
        : m_path(path)
        , m_permissions(QFile::permissions(path))
    {
        const bool folder = QFileInfo(path).isDir();
        QFile::setPermissions(path, folder ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
        if (writable() && geteuid() == 0)
            m_immutable
                = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), path }) == 0;
    }
    ~ReadOnlyPath()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), m_path });
        QFile::setPermissions(m_path, m_permissions);
    }
    ReadOnlyPath(const ReadOnlyPath &) = delete;
    ReadOnlyPath &operator=(const ReadOnlyPath &) = delete;

    // False where this user can write it all the same (root without the attribute).
    bool ok() const { return !writable(); }

private:
    bool writable() const
    {
        if (QFileInfo(m_path).isFile())
            return QFile(m_path).open(QIODevice::ReadWrite);
        QFile probe(m_path + QStringLiteral("/.probe"));
        const bool made = probe.open(QIODevice::WriteOnly);
        if (made)
            probe.remove();
        return made;
    }

    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
};

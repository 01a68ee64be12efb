#pragma once
// The loads that folders of the tree declare, read from their headers, so
// that a table of loads cannot miss one: "header: name" for every function
// whose name holds "Load" (but Loaded, Loading) or ends in "FromFile".
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <initializer_list>
#include <set>

// The first group of each match of Declaration, as "header: group".
inline std::set<QString> DeclaredInHeaders(const QString &SourceRoot, std::initializer_list<const char *> Folders,
                                           const QRegularExpression &Declaration)
{
    std::set<QString> found;
    for (const char *folder : Folders) {
        QDirIterator it(SourceRoot + u'/' + QLatin1String(folder), {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = Declaration.globalMatch(text); m.hasNext();)
                found.insert(QFileInfo(path).fileName() + QStringLiteral(": ") + m.next().captured(1));
        }
    }
    return found;
}

inline std::set<QString> DeclaredLoads(const QString &SourceRoot, std::initializer_list<const char *> Folders)
{
    static const QRegularExpression load(
        QStringLiteral(R"re(\b\w[\w:<>*&]*\s+(\w*Load(?!ed\b|ing\b)\w*|\w*FromFile)\s*\()re"));
    return DeclaredInHeaders(SourceRoot, Folders, load);
}

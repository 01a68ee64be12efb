#pragma once
// The loads a part of the tree declares, found from its headers, so that a
// table of loads in a test can be checked whole against the code.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <set>

// "header: name" for every match of Pattern (its first group the name) in
// the headers below Folders of the source tree Root.
inline std::set<QString> DeclaredLoads(const QString &Root, std::initializer_list<const char *> Folders,
                                       const QRegularExpression &Pattern)
{
    std::set<QString> found;
    for (const char *folder : Folders) {
        QDirIterator it(QDir(Root).filePath(QLatin1String(folder)), {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = Pattern.globalMatch(text); m.hasNext();)
                found.insert(QFileInfo(path).fileName() + QStringLiteral(": ") + m.next().captured(1));
        }
    }
    return found;
}

// The declared loads that Tabled leaves out, one a line.
inline QString LoadsNotTabled(const std::set<QString> &Declared, const std::set<QString> &Tabled)
{
    QStringList missing;
    for (const QString &d : Declared)
        if (!Tabled.count(d))
            missing << d;
    return missing.join(u'\n');
}

#include "LanguageTable.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "ReadWholeFile.h"
#include "TextLines.h"

#include <QFile>

LanguageTable LanguageTable::FromFile(const QString &path)
{
    QByteArray bytes;
    if (path.startsWith(u':')) {
        // A table built into the program: no file of the system to wait on.
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return {};
        bytes = resource.readAll();
    } else {
        QString error;
        if (!ReadWholeFile(path, bytes, error))
            return {};
    }
    QString text;
    try {
        text = TextFileToString(bytes);
    } catch (const EConvertError &) {
        return {};
    }
    return LanguageTable(SplitTextLines(text));
}

void LanguageTable::SetLines(const QStringList &lines)
{
    lines_ = lines;
    firstIndex_.clear();
    firstIndex_.reserve(lines_.size());
    // Indexed back to front, so the first of duplicated lines wins. Blank
    // lines, which editors leave between entries, hold no key.
    for (int i = static_cast<int>(lines_.size()) - 1; i >= 0; --i)
        if (!lines_[i].trimmed().isEmpty())
            firstIndex_.insert(lines_[i].toUpper(), i);
}

QString LanguageTable::Translate(const QString &key) const
{
    const int found = firstIndex_.value(key.toUpper(), -1);
    const int text = found + 1;   // absent: -1 + 1, the first line
    return text < lines_.size() ? lines_[text] : QString();
}

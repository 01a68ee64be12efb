#include "gPlotTranslationManager.h"

#include "CodePage.h"
#include "ComponentStream.h"
#include "Exceptions.h"
#include "Stream.h"
#include "gPlotDataText.h"
#include "HandlerGuard.h"
#include "TextLines.h"
#include "gPlotTranslationObject.h"

#include <algorithm>
#include <utility>
#include <vector>


TgPlotTranslationManager::TgPlotTranslationManager(TNotifyEvent AOnInsert, TNotifyEvent AOnRemove)
{
    if (!AOnInsert)
        throw Exception(QStringLiteral("OnInsert event handler can not be null"));
    if (!AOnRemove)
        throw Exception(QStringLiteral("OnRemove event handler can not be null"));
    FOnInsert = std::move(AOnInsert);
    FOnRemove = std::move(AOnRemove);
    FOnInsert(this);
}

TgPlotTranslationManager::~TgPlotTranslationManager()
{
    Clear();
    FOnRemove(this);
    *FAlive = false;
}

void TgPlotTranslationManager::Clear()
{
    while (Count() > 0)
        if (!OutlivesCall(FAlive, [this] { Delete(0); }))
            return;
}

void TgPlotTranslationManager::Delete(int Index)
{
    // Out of the list first, so that it leaves even when its callbacks do
    // not reach this table; its own removal notice then finds nothing.
    TgPlotTranslationObject *entry = GetItem(Index);
    Unlist(Index);
    delete entry;
}

TgPlotTranslationObject *TgPlotTranslationManager::CreateObject()
{
    return new TgPlotTranslationObject(FOnInsert, FOnRemove);
}

int TgPlotTranslationManager::Add()
{
    TgPlotTranslationObject *entry = nullptr;
    if (!OutlivesCall(FAlive, [&] { entry = CreateObject(); }))
        return -1;
    return IndexOf(entry);
}

int TgPlotTranslationManager::IndexOf(const TObject *Entry) const
{
    if (!FListed.count(Entry))
        return -1;
    const auto at = std::find(FEntries.rbegin(), FEntries.rend(), Entry);
    return static_cast<int>(at - FEntries.rbegin());
}

TgPlotTranslationObject *TgPlotTranslationManager::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        ThrowListIndexError(Index);
    return FEntries[static_cast<size_t>(Count() - 1 - Index)];
}

QString TgPlotTranslationManager::FindReplacement(const QString &OriginalString) const
{
    for (auto entry = FEntries.rbegin(); entry != FEntries.rend(); ++entry)
        if ((*entry)->OriginalString() == OriginalString)
            return (*entry)->ReplacementString();
    return OriginalString;
}

namespace {

// A character below a blank other than TAB (a line break among them): no
// text of the table holds one, so the save refuses it and the load takes
// it for a file of another kind.
bool HoldsControl(const QString &Text)
{
    for (const QChar c : Text)
        if (c.unicode() < 0x20 && c != u'\t')
            return true;
    return false;
}

} // namespace

void TgPlotTranslationManager::SaveToFile(const QString &FileName) const
{
    try {
        // A line per entry, split at its first TAB: what would split
        // elsewhere is refused before anything is written.
        for (int i = 0; i < Count(); ++i) {
            QString source = GetItem(i)->OriginalString();
            if (!HoldsControl(source) && !source.contains(u'\t') && !HoldsControl(GetItem(i)->ReplacementString()))
                continue;
            source.replace(u'\t', QLatin1String("\\t")).replace(u'\r', QLatin1String("\\r"));
            throw Exception(QStringLiteral("Entry %1 (\"%2\"): the file cannot hold a line break or another control "
                                           "character in a text, nor a TAB in a source text")
                                .arg(i)
                                .arg(source.replace(u'\n', QLatin1String("\\n"))));
        }
        QString text;
        for (int i = Count() - 1; i >= 0; --i)
            text += GetItem(i)->OriginalString() + u'\t' + GetItem(i)->ReplacementString() + QLatin1String("\r\n");
        // UTF-8 without a mark, which every reader of text files takes as
        // UTF-8. A text that starts with U+FEFF gets a mark before it, or it
        // would be read as one.
        const bool startsWithMark = text.startsWith(QChar(0xFEFF));
        QByteArray bytes;
        if (QStringView(text).isValidUtf16()) {
            bytes = startsWithMark ? "\xEF\xBB\xBF" + text.toUtf8() : text.toUtf8();
        } else {
            // UTF-8 cannot carry unpaired surrogates: UTF-16 keeps them. The
            // load drops a U+FEFF after its mark, so one more stands before
            // a text of its own that starts with one.
            bytes = QByteArray(startsWithMark ? "\xFF\xFE\xFF\xFE" : "\xFF\xFE", startsWithMark ? 4 : 2);
            for (QChar c : text) {
                bytes += char(c.unicode() & 0xFF);
                bytes += char(c.unicode() >> 8);
            }
        }
        SaveBytesAtomically(FileName, bytes);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Saving Translation Data - ") + QString::fromUtf8(e.what()));
    }
}

void TgPlotTranslationManager::LoadFromFile(const QString &FileName)
{
    std::vector<std::pair<QString, QString>> entries;
    try {
        TFileStream file(FileName, fmOpenRead);
        const QByteArray bytes = file.ReadAll();
        QString text = TextFileToString(bytes);
        // Converted to UTF-16 (iconv), a file that was UTF-8 with a mark
        // keeps that mark as a character after the new one: not a text.
        const TTextMark mark = TextMarkOf(bytes);
        if ((mark == TTextMark::Utf16LE || mark == TTextMark::Utf16BE) && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        int number = 0;
        for (const QString &line : SplitTextLines(text)) {
            ++number;
            const int tab = line.indexOf(u'\t');
            if (tab < 0 && IsBlankLine(line))
                continue; // a line with a TAB is an entry, even of blank texts
            if (tab < 0)
                throw Exception(QStringLiteral("Line %1: Invalid Format - Tab Deliminator Missing").arg(number));
            if (HoldsControl(line))
                throw Exception(QStringLiteral("Line %1: a control character, which no text holds").arg(number));
            entries.emplace_back(line.left(tab), line.mid(tab + 1));
        }
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Loading Data - ") + QString::fromUtf8(e.what()));
    }
    Replace(entries);
}

void TgPlotTranslationManager::Replace(const std::vector<std::pair<QString, QString>> &Entries)
{
    if (!OutlivesCall(FAlive, [this] { Clear(); }))
        return;
    for (const auto &[original, replacement] : Entries) {
        TgPlotTranslationObject *entry = nullptr;
        if (!OutlivesCall(FAlive, [&] { entry = CreateObject(); }))
            return;
        entry->SetOriginalString(original);
        entry->SetReplacementString(replacement);
    }
}

void TgPlotTranslationManager::WriteToStream(TWriter *Writer) const
{
    Writer->WriteValue(vaCollection);
    for (int i = Count() - 1; i >= 0; --i) {
        Writer->WriteListBegin();
        Writer->WriteProperties(GetItem(i));
        Writer->WriteListEnd();
    }
    Writer->WriteListEnd();
}

void TgPlotTranslationManager::ReadFromStream(TReader *Reader)
{
    if (Reader->ReadValue() != vaCollection) {
        Clear();
        return;
    }
    // Read into loose entries (not registered anywhere) so that a damaged
    // stream leaves the table as it was.
    std::vector<std::pair<QString, QString>> entries;
    while (!Reader->EndOfList()) {
        TgPlotTranslationObject loose(nullptr, nullptr);
        Reader->ReadListBegin();
        Reader->ReadProperties(&loose);
        entries.emplace_back(loose.OriginalString(), loose.ReplacementString());
    }
    Reader->ReadListEnd();
    Replace(entries);
}

void TgPlotTranslationManager::NotificationInsert(TObject *Sender)
{
    auto *entry = dynamic_cast<TgPlotTranslationObject *>(Sender);
    if (entry && FListed.insert(entry).second)
        FEntries.push_back(entry); // the newest: position 0
}

void TgPlotTranslationManager::NotificationRemove(TObject *Sender)
{
    const int at = IndexOf(Sender);
    if (at >= 0)
        Unlist(at);
}

void TgPlotTranslationManager::Unlist(int Index)
{
    const auto at = FEntries.begin() + (Count() - 1 - Index);
    FListed.erase(*at);
    FEntries.erase(at);
}

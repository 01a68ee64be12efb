#pragma once
#include <QString>

// The reader of a theme file's text, a forward walk over its tags. Where the
// file names a place (the root, a name, the properties) the reader goes to
// the start tag and passes over blanks, line ends, comments and processing
// instructions (the XML declaration among them) on the way, a document type
// too before the root; such a tag may carry attributes. Before the root any
// text or other element is passed over too, and nothing after the root's end
// tag is read. Between the tags of the schemes' structure only line ends may
// stand, as the file form lays them out. Anything else there raises "Error
// Loading Scheme. XML File Malformed", so no text of a scheme is passed over.
class TgSchemeFileReader {
public:
    explicit TgSchemeFileReader(const QString &Text) : FText(Text) {}

    // Goes to the start tag Tag (the root when BeforeRoot) and takes it.
    void GoTo(const QString &Tag, bool BeforeRoot = false);
    // The text of the leaf element Tag, gone to as GoTo does.
    QString Element(const QString &Tag);
    // True when, after line ends, the tag "<Tag>" follows as written.
    bool NextIs(const QString &Tag) const;
    void Take(const QString &Tag);
    // A property's leaf element after line ends: its tag, a name that holds
    // no blank, "/" or "=", and its text as Value.
    QString TakeProperty(QString &Value);

private:
    qsizetype AfterLineEnds() const;
    // The end of the tag at At, past its ">".
    qsizetype TagEnd(qsizetype At) const;
    // Past blanks, line ends, comments and processing instructions from At.
    qsizetype PastIgnored(qsizetype At, bool BeforeRoot) const;
    // The text up to the next "<", which must start the end tag of Tag.
    QString LeafValue(const QString &Tag);

    QString FText;
    qsizetype FPos = 0;
};

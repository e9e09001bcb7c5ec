#include "platform/ui/FieldEdit.h"

#include "platform/text/TextCodec.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>

namespace {

// The most characters a field holds when no limit is asked for.
constexpr int kMostCharacters = 32767;

// How many UTF-16 units a text of that many characters can take at most.
constexpr int UnitsFor(int characters) { return 2 * characters; }

// An edit's result, split into what it kept of the text before and what it
// inserted, which ends where the edit left the cursor. Each part holds whole
// characters only.
struct Insertion {
    QString head;
    QString inserted;
    QString tail;
};

Insertion InsertionOf(const QString& before, const QString& after, qsizetype cursorAfter)
{
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < cursorAfter && before[prefix] == after[prefix]) {
        ++prefix;
    }
    if (prefix > 0 && after[prefix - 1].isHighSurrogate()) {
        --prefix;
    }
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - cursorAfter &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    if (suffix > 0 && after[after.size() - suffix].isLowSurrogate()) {
        --suffix;
    }
    return {after.left(prefix), after.mid(prefix, after.size() - prefix - suffix), after.right(suffix)};
}

// A field's text is one line and, like every text of the platform, ends at
// its first NUL: what comes after either never goes in.
QString UpToLineBreakOrNul(const QString& text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n\\x{0}]")));
    return end < 0 ? text : text.left(end);
}

// How much of the text inserted after head adds at most room characters: up
// to the last grapheme boundary that fits, so neither half a surrogate pair nor
// a letter without its marks nor half a flag goes in.
qsizetype FittingLength(const QString& head, const QString& inserted, qsizetype room)
{
    if (CharacterCount(inserted) <= room) {
        return inserted.size();
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head + inserted);
    graphemes.setPosition(head.size());
    qsizetype fitting = 0;
    qsizetype characters = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > head.size(); end = graphemes.toNextBoundary()) {
        const qsizetype length = end - head.size();
        characters += CharacterCount(QStringView(inserted).sliced(fitting, length - fitting));
        if (characters > room) {
            break;
        }
        fitting = length;
    }
    return fitting;
}

// Keeps of what an edit inserted the part before any line break or NUL, and
// of that the whole characters the field's limit leaves room for.
class InsertionValidator : public QValidator {
public:
    // The field's text has already changed when it asks; the text before is kept here.
    explicit InsertionValidator(FieldEdit* field) : QValidator(field), m_field(field)
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        Insertion edit = InsertionOf(m_before, input, std::clamp<qsizetype>(pos, 0, input.size()));
        const qsizetype insertedLength = edit.inserted.size();
        edit.inserted = UpToLineBreakOrNul(edit.inserted);
        const qsizetype kept = CharacterCount(edit.head) + CharacterCount(edit.tail);
        const qsizetype room = std::max<qsizetype>(0, m_field->CharacterLimit() - kept);
        edit.inserted.truncate(FittingLength(edit.head, edit.inserted, room));
        if (edit.inserted.size() != insertedLength) {
            input = edit.head + edit.inserted + edit.tail;
            pos = static_cast<int>(edit.head.size() + edit.inserted.size());
        }
        return Acceptable;
    }

private:
    FieldEdit* m_field;
    QString m_before;
};

}  // namespace

FieldEdit::FieldEdit(bool digitsOnly, QWidget* parent)
    : TextWidget(parent), m_digitsOnly(digitsOnly), m_nCharacterLimit(kMostCharacters)
{
    setMaxLength(UnitsFor(kMostCharacters));
    setValidator(new InsertionValidator(this));
}

void FieldEdit::SetCharacterLimit(int maxChars)
{
    m_nCharacterLimit = maxChars > 0 ? maxChars : kMostCharacters;
    // The field's own unit limit only spares the validator long pastes: it never
    // cuts a character the limit leaves room for, nor the text the field holds.
    const int units = std::max(UnitsFor(m_nCharacterLimit), static_cast<int>(text().size()));
    // Setting the toolkit's limit sets the text again, so an unchanged limit is left alone.
    if (units != maxLength()) {
        setMaxLength(units);
    }
}

int FieldEdit::CharacterLimit() const { return m_nCharacterLimit; }

void FieldEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool plainTyping = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (m_digitsOnly && plainTyping && typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

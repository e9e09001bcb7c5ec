#include "platform/ui/FieldEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

namespace {

// Cuts what an edit inserted at its first line break. The inserted part is what
// differs between the text before the edit and after it.
class FirstLineValidator : public QValidator {
public:
    // The field's text has already changed when it asks; the text before is kept here.
    explicit FirstLineValidator(QLineEdit* field) : QValidator(field)
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        const QString& before = m_before;
        qsizetype prefix = 0;
        while (prefix < before.size() && prefix < input.size() && before[prefix] == input[prefix]) {
            ++prefix;
        }
        qsizetype suffix = 0;
        while (suffix < before.size() - prefix && suffix < input.size() - prefix &&
               before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix]) {
            ++suffix;
        }
        QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        const qsizetype lineBreak = inserted.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (lineBreak < 0) {
            return Acceptable;
        }
        inserted.truncate(lineBreak);
        input = input.left(prefix) + inserted + input.right(suffix);
        pos = static_cast<int>(prefix + inserted.size());
        return Acceptable;
    }

private:
    QString m_before;
};

}  // namespace

FieldEdit::FieldEdit(bool digitsOnly, QWidget* parent) : QLineEdit(parent), m_digitsOnly(digitsOnly)
{
    setValidator(new FirstLineValidator(this));
}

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

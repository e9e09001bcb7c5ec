// The start-up floor: a plain Qt dialog with the main window's 28 widgets at
// the main window's places and nothing behind them (no resources, libraries,
// sockets or tooltips). Whatever Vantrel does beyond this before its first
// paint is what its start-up costs above the floor.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

enum class Kind { Edit, Radio, List, Check, Button, Group, Label, View, Icon };

struct Row {
    Kind kind;
    const char* text;
    int x, y, w, h;
};

// The main window's controls in their order, in dialog units.
constexpr Row kRows[] = {
    {Kind::Edit, "", 39, 134, 87, 14},
    {Kind::Radio, ".com", 26, 14, 31, 10},
    {Kind::Radio, ".edu", 27, 27, 30, 10},
    {Kind::Radio, ".gov", 27, 40, 30, 10},
    {Kind::Radio, ".org", 29, 53, 28, 10},
    {Kind::Radio, ".net", 29, 66, 28, 10},
    {Kind::Radio, ".mil", 31, 79, 26, 10},
    {Kind::Radio, ".ac - .za", 16, 92, 41, 10},
    {Kind::Radio, "RDAP", 27, 105, 30, 10},
    {Kind::Edit, "20", 262, 134, 29, 14},
    {Kind::List, "", 67, 14, 122, 88},
    {Kind::Check, "&Tooltips", 308, 136, 41, 10},
    {Kind::Button, "&About", 361, 135, 28, 12},
    {Kind::Button, "&Exit", 395, 135, 28, 12},
    {Kind::Group, "Whois Servers", 8, 2, 190, 122},
    {Kind::Label, "Query:", 16, 134, 22, 14},
    {Kind::Group, "Query", 8, 124, 126, 30},
    {Kind::Group, "Result", 200, 2, 268, 122},
    {Kind::View, "", 206, 14, 256, 100},
    {Kind::Label, "Servers available:", 69, 105, 57, 8},
    {Kind::Label, "", 132, 105, 23, 8},
    {Kind::Label, "Bytes received:", 143, 137, 50, 8},
    {Kind::Label, "", 196, 137, 52, 8},
    {Kind::Group, "", 136, 124, 116, 30},
    {Kind::Group, "", 356, 124, 72, 30},
    {Kind::Group, "Timeout", 254, 124, 46, 30},
    {Kind::Group, "", 302, 124, 52, 30},
    {Kind::Icon, "", 447, 129, 20, 20},
};

QWidget* Create(const Row& row, QDialog* dialog)
{
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Edit: return new QLineEdit(text, dialog);
    case Kind::Radio: return new QRadioButton(text, dialog);
    case Kind::Check: return new QCheckBox(text, dialog);
    case Kind::Button: return new QPushButton(text, dialog);
    case Kind::Group: return new QGroupBox(text, dialog);
    case Kind::Label: return new QLabel(text, dialog);
    case Kind::List: {
        auto* list = new QListWidget(dialog);
        for (int i = 0; i < 116; ++i)
            list->addItem(QStringLiteral("whois.nic.%1").arg(i));
        return list;
    }
    case Kind::View: {
        auto* view = new QPlainTextEdit(dialog);
        view->setReadOnly(true);
        return view;
    }
    case Kind::Icon: {
        QPixmap icon(32, 32);
        icon.fill(Qt::darkBlue);
        auto* label = new QLabel(dialog);
        label->setPixmap(icon);
        return label;
    }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Plain dialog"));
    // Dialog units of the default font: a quarter of the average letter width, an eighth of the height.
    const QFontMetrics metrics(dialog.font());
    const int unitX =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    const int unitY = metrics.height();
    dialog.setFixedSize(475 * unitX / 4, 157 * unitY / 8);
    for (const Row& row : kRows) {
        QWidget* widget = Create(row, &dialog);
        widget->setGeometry(row.x * unitX / 4, row.y * unitY / 8, row.w * unitX / 4, row.h * unitY / 8);
        if (row.kind != Kind::Group)
            widget->raise();
    }
    return dialog.exec();
}

// The treatment-information dialog on screen: the view and the operator's hook.
#include "ui/qt/treatment_dialog_view.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QStyle>
#include <algorithm>

#include "ui/qt/qt_application.h"
#include "ui/qt/qt_fonts.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {
namespace {

// Sizes for a single row of insurance types; layOutTreatmentGroup adds kTypeRowHeight for each
// further row.
constexpr int kClientWidth = 747, kClientHeight = 502;
constexpr int kBarHeight = 41;
constexpr int kTypeColumns = 5, kTypeGroupHeight = 29, kTypeRowHeight = 18;
constexpr int kCheckItemHeight = 23;
const QColor kLightBlue(164, 196, 235);
const QColor kBlue(0, 0, 255);

// Labels and panels fill themselves with the Window colour, lists and edits with Base, so both are
// set to suit either kind. A child widget leaves its Window background unpainted unless
// autoFillBackground is on.
void paintBackground(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// Labels draw with WindowText and line edits with Text. Push buttons use neither for their
// caption, which is why the constructor sets ButtonText itself.
void paintText(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget.setPalette(palette);
}

void setUpCheckList(QListWidget& list, QGroupBox& group) {
    list.setParent(&group);
    list.setFrameShape(QFrame::NoFrame);
    paintBackground(list, kLightBlue);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
}

// Rebuilds the rows from the model's items. clear() loses the current row, so it is saved first
// and restored if it still exists: row 3 survives in a list of 5, but in a list of 3 no row is
// made current.
void fillCheckList(QListWidget& list, const std::vector<CheckItem>& items) {
    const int current = list.currentRow();
    list.clear();
    for (const auto& item : items) {
        auto row = std::make_unique<QListWidgetItem>(toQString(item.text));
        // Checks are drawn, not toggled by Qt: the model decides every click.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
        // The width comes from the geometry layOutTreatmentGroup gave the list: the category group
        // is 245 wide, its list 241 and so each row 237.
        row->setSizeHint(QSize(list.width() - 4, kCheckItemHeight));
        list.addItem(row.release());  // the list owns its items
    }
    if (current >= 0 && current < list.count()) list.setCurrentRow(current);
}

}  // namespace

// Creates the fixed widgets and their connections once. What depends on the model, such as the
// texts, the check lists and the type buttons, is filled in by refresh, which the constructor
// calls near its end and which runs again after each action of the operator.
TreatmentDialogView::TreatmentDialogView(TreatmentDialogActions& actions)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      actions_(actions),
      topBevel_(this),
      bottomBevel_(this),
      infoPanel_(this),
      basicGroup_(QStringLiteral(u"基础信息"), &infoPanel_),
      treatmentGroup_(QStringLiteral(u"待遇信息"), &infoPanel_),
      typeGroup_(QStringLiteral(u"参保险种"), &treatmentGroup_),
      categoryGroup_(QStringLiteral(u"医疗类别(请选择其中一种进行就医)"), &treatmentGroup_),
      diseaseGroup_(QStringLiteral(u"病种信息(请选择其中一种进行就医)"), &treatmentGroup_),
      visitGroup_(QStringLiteral(u"就医信息"), &treatmentGroup_),
      memo_(&basicGroup_),
      claim_(QStringLiteral(u"一站式结算报案"), this),
      ok_(QStringLiteral(u"关闭[&C]"), this) {
    setWindowTitle(QStringLiteral(u"医保待遇信息"));
    setFont(songFont(12, false));
    setModal(true);

    topBevel_.setFrameShape(QFrame::HLine);
    topBevel_.setFrameShadow(QFrame::Sunken);
    topBevel_.setGeometry(0, 0, kClientWidth, 2);
    paintBackground(infoPanel_, kLightBlue);

    // Group "基础信息": four pairs a row, then the memo.
    basicGroup_.setGeometry(4, 2, 739, 124);
    struct Pair {
        const char* name;
        QString label;
    };
    // The first string of a cell is the key under which refresh finds the field again; it is not
    // shown. GRZHYE has to stay the last cell, because its label is fetched below as the newest
    // one.
    const Pair rows[3][4] = {
        {{"E_shbzh", QStringLiteral(u"社会保障号")}, {"E_SBKH", QStringLiteral(u"社保卡卡号")},
         {"E_sfzh", QStringLiteral(u"身份证号")}, {"E_RYZW", QStringLiteral(u"行政职务")}},
        {{"E_ryxm", QStringLiteral(u"人员姓名")}, {"E_ryxb", QStringLiteral(u"性别")},
         {"E_csrq", QStringLiteral(u"出生日期")}, {"E_ICKZT", QStringLiteral(u"卡状态")}},
        {{"E_yhmc", QStringLiteral(u"金融账户银行")}, {"E_yhkh", QStringLiteral(u"银行卡号")},
         {"E_result", QStringLiteral(u"处理结果")}, {"GRZHYE", QStringLiteral(u"银行余额")}},
    };
    // Each column as wide as its labels need, so that the fields hold an
    // identity number (18 digits) and a bank card number (19): the operator
    // cannot scroll a read-only field.
    const struct {
        int labelWidth, fieldWidth;
    } columns[4] = {{72, 137}, {60, 144}, {48, 137}, {48, 66}};
    for (int r = 0; r < 3; ++r) {
        // The comma expression adds the width of the column just placed before c moves on, so x
        // runs 2, 217, 427, 618. The last field then ends at 734, inside the group's 739.
        for (int c = 0, x = 2; c < 4; x += columns[c].labelWidth + columns[c].fieldWidth + 6, ++c) {
            const int y = 18 + r * 24;
            addField(basicGroup_, rows[r][c].name, rows[r][c].label, QRect(x, y + 3, columns[c].labelWidth, 16),
                     QRect(x + columns[c].labelWidth + 2, y, columns[c].fieldWidth, 21));
        }
    }
    // labels_.back() is the balance label only until the memo's label is added to the same
    // container.
    paintText(*labels_.back(), kBlue);
    paintText(*field("GRZHYE"), kBlue);
    auto memoLabel = std::make_unique<QLabel>(QStringLiteral(u"人员附加信息"), &basicGroup_);
    memoLabel->setGeometry(2, 94, columns[0].labelWidth, 16);
    labels_.push_back(std::move(memoLabel));
    memo_.setGeometry(74, 88, 661, 30);
    memo_.setReadOnly(true);
    memo_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Group "待遇信息".
    struct Detail {
        const char* name;
        QString label;
    };
    // Two cells a row, in reading order: layOutTreatmentGroup works out a cell's row from its
    // position in detailRows_, and the styling below picks the fourth row by its index.
    const Detail details[6][2] = {
        {{"JBJGDM", QStringLiteral(u"经办机构")}, {"JSJGDM", QStringLiteral(u"结算机构")}},
        {{"DWMC", QStringLiteral(u"单位名称")}, {"DWDM", QStringLiteral(u"单位编码")}},
        {{"KHYH", QStringLiteral(u"医保开户银行")}, {"YHZH", QStringLiteral(u"医保银行账号")}},
        {{"JYXK", QStringLiteral(u"1就医许可")}, {"WXYY", QStringLiteral(u"无效原因")}},
        {{"CBRQ", QStringLiteral(u"参保日期")}, {"CBZT", QStringLiteral(u"险种状态")}},
        {{"YBSF", QStringLiteral(u"人员身份")}, {"DYLB", QStringLiteral(u"人员待遇")}},
    };
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 2; ++c) {
            const int x = 6 + c * 246;
            // The y of 0 is provisional. Only x and the sizes count here, as layOutTreatmentGroup
            // sets the height of each row once the number of type rows is known. The right column
            // ends at 252 + 86 + 160 = 498, just short of the visit group at 504.
            QLineEdit& edit = addField(treatmentGroup_, details[r][c].name, details[r][c].label,
                                       QRect(x, 0, 84, 16), QRect(x + 86, 0, c == 0 ? 152 : 160, 19));
            QLabel& label = *labels_.back();
            detailRows_.emplace_back(&label, &edit);
            if (r == 3) {  // "1就医许可" and "无效原因" stand out
                label.setFont(songFont(14, true));
                paintText(label, kBlue);
                // In this row both captions are bold, but of the two values only the left one.
                if (c == 0) edit.setFont(songFont(14, true));
                paintText(edit, kBlue);
            }
        }
    }

    setUpCheckList(categories_, categoryGroup_);
    setUpCheckList(diseases_, diseaseGroup_);
    for (QListWidget* list : {&categories_, &diseases_}) {
        list->installEventFilter(this);
        // The handler passes on the row, not the item, since the refresh that follows the click
        // deletes every item of the list.
        connect(list, &QListWidget::itemClicked, this,
                [this, list](QListWidgetItem* item) { forwardCheck(*list, list->row(item)); });
    }

    visits_.setParent(&visitGroup_);
    visits_.setColumnCount(1);
    visits_.setHorizontalHeaderLabels({QString()});
    visits_.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Wider than the table itself (215), so a long line can be scrolled sideways instead of being
    // cut.
    visits_.setColumnWidth(0, 250);
    visits_.verticalHeader()->hide();
    visits_.setShowGrid(true);
    visits_.setEditTriggers(QAbstractItemView::NoEditTriggers);
    visits_.setSelectionBehavior(QAbstractItemView::SelectRows);
    visits_.setSelectionMode(QAbstractItemView::SingleSelection);

    // idClicked comes from the operator's clicks and not from setChecked, so the refresh inside
    // the handler cannot start it again. The id is the type's index in the model's list, as
    // rebuildTypes assigned it.
    connect(&typeButtons_, &QButtonGroup::idClicked, this, [this](int id) {
        actions_.chooseType(static_cast<size_t>(id));
        refresh();
        ok_.setFocus();
    });

    // The bar at the bottom.
    claim_.setAutoDefault(false);
    connect(&claim_, &QPushButton::clicked, this, [this] {
        actions_.claim();
        // The claim may have changed the state, so the whole view is read again.
        refresh();
    });
    ok_.setFont(songFont(14, true));
    paintText(ok_, kBlue);
    QPalette okPalette = ok_.palette();
    // A push button takes its caption colour from ButtonText, which paintText leaves alone.
    okPalette.setColor(QPalette::ButtonText, kBlue);
    ok_.setPalette(okPalette);
    // Enter presses this button even while claim_ has the focus, because claim_ is not an
    // auto-default button.
    ok_.setDefault(true);
    connect(&ok_, &QPushButton::clicked, this, &QDialog::accept);

    refresh();
    ok_.setFocus();  // where the preselection's type switch leaves it, as every type switch does
    // Centring reads rect(), so it comes after the refresh, which fixes the window's size when it
    // builds the type buttons.
    if (const QScreen* screen = QGuiApplication::primaryScreen())  // centred on the screen
        move(screen->availableGeometry().center() - rect().center());
}

// Adds a right-aligned caption and a read-only field, and files the field under its name for
// field(). The caption goes to the end of labels_, where the constructor picks it up for styling.
// The returned reference stays good while fields_ grows, because only the owning pointer moves,
// not the widget.
QLineEdit& TreatmentDialogView::addField(QWidget& parent, const char* name, const QString& label,
                                         QRect labelRect, QRect fieldRect) {
    auto caption = std::make_unique<QLabel>(label, &parent);
    caption->setGeometry(labelRect);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labels_.push_back(std::move(caption));
    auto edit = std::make_unique<QLineEdit>(&parent);
    edit->setGeometry(fieldRect);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);  // skipped by Tab
    edit->setObjectName(QString::fromLatin1(name));
    QLineEdit& ref = *edit;
    fields_.emplace_back(QString::fromLatin1(name), std::move(edit));
    return ref;
}

// Compares names exactly, with upper and lower case distinct, and returns nullptr for an unknown
// one.
QLineEdit* TreatmentDialogView::field(const QString& name) const {
    for (const auto& [fieldName, edit] : fields_) {
        if (fieldName == name) return edit.get();
    }
    return nullptr;
}

// Gives nullptr for an index outside the current buttons, including -1. The pointer is good only
// until rebuildTypes replaces them.
QRadioButton* TreatmentDialogView::insuranceType(int index) const {
    return index >= 0 && index < static_cast<int>(typeRadios_.size()) ? typeRadios_[static_cast<size_t>(index)].get()
                                                                      : nullptr;
}

// The treatment group below the type group, which grows a row per five types;
// the dialog grows with it.
void TreatmentDialogView::layOutTreatmentGroup() {
    // Everything below the type buttons moves down by this amount. With 7 types there are 2 rows,
    // so extra is 18 and the dialog becomes 520 high instead of 502.
    const int extra = (typeRows_ - 1) * kTypeRowHeight;
    treatmentGroup_.setGeometry(4, 128, 739, 329 + extra);
    typeGroup_.setGeometry(6, 14, 727, kTypeGroupHeight + extra);
    for (size_t i = 0; i < detailRows_.size(); ++i) {  // two a row
        // i / 2 drops the remainder, so cells 0 and 1 share y = 47 and cells 10 and 11 share y =
        // 152 when extra is 0. The last fields end at 171, above the check lists at 174.
        const int y = 47 + extra + static_cast<int>(i / 2) * 21;
        auto [label, edit] = detailRows_[i];
        // Two pixels lower than the field, to line the 16-pixel caption up with the 19-pixel edit.
        label->move(label->x(), y + 2);
        edit->move(edit->x(), y);
    }
    categoryGroup_.setGeometry(6, 174 + extra, 245, 154);
    diseaseGroup_.setGeometry(257, 174 + extra, 226, 154);
    // The list leaves room at the top for the group's caption and at the sides and bottom for its
    // frame.
    for (auto [list, group] : {std::pair{&categories_, &categoryGroup_}, std::pair{&diseases_, &diseaseGroup_}})
        list->setGeometry(2, 15, group->width() - 4, group->height() - 17);
    visitGroup_.setGeometry(504, 46 + extra, 223, 274);
    visits_.setGeometry(4, 16, 215, 254);
    infoPanel_.setGeometry(0, 2, kClientWidth, kClientHeight - kBarHeight - 2 + extra);
    bottomBevel_.setFrameShape(QFrame::HLine);
    bottomBevel_.setFrameShadow(QFrame::Sunken);
    bottomBevel_.setGeometry(0, kClientHeight - kBarHeight + extra, kClientWidth, 2);
    claim_.setGeometry(8, kClientHeight - kBarHeight + 8 + extra, 120, 25);
    ok_.setGeometry(kClientWidth - 98, kClientHeight - kBarHeight + 8 + extra, 90, 25);
    setFixedSize(kClientWidth, kClientHeight + extra);
}

// Replaces all type buttons and lays the dialog out for the new number of rows.
void TreatmentDialogView::rebuildTypes() {
    const auto& types = actions_.state().insuranceTypes;
    for (auto& radio : typeRadios_) typeButtons_.removeButton(radio.get());
    typeRadios_.clear();
    // Rounds up: 5 types give 9 / 5 = 1 row, 6 give 10 / 5 = 2. An empty list would give 0, which
    // max raises to 1 so that extra cannot become negative.
    typeRows_ = std::max<int>(1, (static_cast<int>(types.size()) + kTypeColumns - 1) / kTypeColumns);
    layOutTreatmentGroup();
    // With the group 727 wide this is 719 / 5 = 143. Type 6 is then in row 1, column 1, at x = 6 +
    // 143 = 149.
    const int columnWidth = (typeGroup_.width() - 8) / kTypeColumns;
    for (size_t i = 0; i < types.size(); ++i) {
        auto radio = std::make_unique<QRadioButton>(toQString(types[i]), &typeGroup_);
        // A whole text line and the indicator, in the first row's space between
        // the caption and the frame's bottom line.
        const int height = std::max(radio->fontMetrics().height(),
                                    radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, radio.get()));
        // Normally the button ends one pixel above the bottom of a one-row group: a height of 14
        // gives 29 - 1 - 14 = 14. A taller font would push it up into the caption, which
        // contentsTop() prevents.
        const int top = std::max(typeGroup_.contentsTop(), kTypeGroupHeight - 1 - height);
        const int row = static_cast<int>(i) / kTypeColumns, column = static_cast<int>(i) % kTypeColumns;
        radio->setGeometry(6 + column * columnWidth, top + row * kTypeRowHeight, columnWidth - 4, height);
        // A child added to a window already on screen stays hidden until it is shown explicitly.
        radio->show();
        // The id equals the index in insuranceTypes, which is what chooseType is given on a click.
        typeButtons_.addButton(radio.get(), static_cast<int>(i));
        typeRadios_.push_back(std::move(radio));
    }
}

// Copies the model's whole state into the widgets, so no action has to know which parts it
// changed. While refreshing_ is set, forwardCheck ignores calls, and a list being refilled cannot
// reach the model as a click.
void TreatmentDialogView::refresh() {
    const TreatmentDialogState& s = actions_.state();
    refreshing_ = true;
    if (typeRadios_.size() != s.insuranceTypes.size() || fields_.empty()) rebuildTypes();
    // When no type is selected, or the index is out of range, the buttons are left as they are.
    if (s.selectedType >= 0 && s.selectedType < static_cast<int>(typeRadios_.size()))
        typeRadios_[static_cast<size_t>(s.selectedType)]->setChecked(true);

    // Each name must be one the constructor passed to addField, since the loop below uses the
    // result of field() directly. A new field therefore needs an entry in both places.
    const std::pair<const char*, const std::string*> texts[] = {
        {"E_shbzh", &s.E_shbzh}, {"E_SBKH", &s.E_SBKH}, {"E_sfzh", &s.E_sfzh}, {"E_RYZW", &s.E_RYZW},
        {"E_ryxm", &s.E_ryxm},   {"E_ryxb", &s.E_ryxb}, {"E_csrq", &s.E_csrq}, {"E_ICKZT", &s.E_ICKZT},
        {"E_yhmc", &s.E_yhmc},   {"E_yhkh", &s.E_yhkh}, {"E_result", &s.E_result}, {"GRZHYE", &s.GRZHYE},
        {"JBJGDM", &s.JBJGDM},   {"JSJGDM", &s.JSJGDM}, {"DWMC", &s.DWMC},     {"DWDM", &s.DWDM},
        {"KHYH", &s.KHYH},       {"YHZH", &s.YHZH},     {"JYXK", &s.JYXK},     {"WXYY", &s.WXYY},
        {"CBRQ", &s.CBRQ},       {"CBZT", &s.CBZT},     {"YBSF", &s.YBSF},     {"DYLB", &s.DYLB},
    };
    for (const auto& [name, text] : texts) {
        QLineEdit* edit = field(QString::fromLatin1(name));
        edit->setText(toQString(*text));
        // setText leaves the cursor at the end, which would scroll a long text to its tail; this
        // shows its beginning.
        edit->setCursorPosition(0);
    }
    memo_.setPlainText(toQString(s.M_fjxx));
    fillCheckList(categories_, s.categories);
    fillCheckList(diseases_, s.diseases);
    // Shrinking the count deletes the surplus rows with their items, and setItem deletes the item
    // it replaces, so repeated refreshes leave nothing behind.
    visits_.setRowCount(static_cast<int>(s.visitLines.size()));
    for (size_t i = 0; i < s.visitLines.size(); ++i) {
        auto line = std::make_unique<QTableWidgetItem>(toQString(s.visitLines[i]));
        visits_.setItem(static_cast<int>(i), 0, line.release());  // the table owns its items
    }
    refreshing_ = false;
}

// Mouse clicks and the space key both come through here. The model gets only the row and decides
// what ends up checked, and refresh then shows its answer. A row of -1 means the list has no
// current item, and nothing happens.
void TreatmentDialogView::forwardCheck(QListWidget& list, int row) {
    if (refreshing_ || row < 0) return;
    if (&list == &categories_) {
        actions_.clickCategory(static_cast<size_t>(row));
    } else {
        actions_.clickDisease(static_cast<size_t>(row));
    }
    refresh();
}

// The space key checks the selected item, as a check list's keyboard does.
bool TreatmentDialogView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        for (QListWidget* list : {&categories_, &diseases_}) {
            if (watched == list) {
                forwardCheck(*list, list->currentRow());
                // The key is used up here; passed on, it would reach the list's own key handling
                // as well.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog has no cancel button: only the window's close box cancels, so
// the cancel key, which a dialog gives to its cancel button, does nothing.
void TreatmentDialogView::keyPressEvent(QKeyEvent* event) {
    // The close box does not come this way: it arrives as a close event, which QDialog turns into
    // a rejection.
    if (event->matches(QKeySequence::Cancel)) return;
    QDialog::keyPressEvent(event);
}

// True only when the operator left through ok_, which accepts; the close box gives false. Choices
// made in the dialog are already in the model in either case, because every click was passed on at
// once.
bool QtOperator::showTreatmentDialog(const TreatmentDialogRequest& request) {
    ensureQtApplication();
    TreatmentDialogView view(*request.dialog);
    view.setWindowModality(Qt::ApplicationModal);
    return view.exec() == QDialog::Accepted;
}

}  // namespace vusk::ui

#include "app/Quennix.h"

#include "app/FatalError.h"
#include "app/Icon.h"
#include "app/Module1.h"
#include "grid/ImageCellArray.h"
#include "grid/Palette.h"
#include "grid/PreviewGrid.h"
#include "text/TextBox.h"
#include "text/TextBoxes.h"
#include "text/TextPipeline.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

constexpr QSize kClientSize{1202, 762};
const QColor kBackground{48, 48, 48};

}  // namespace

Quennix::Quennix(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Quennix"));
    setWindowTitle(QStringLiteral("Quennix  //  made by the Quennix developers"));
    setWindowIcon(quennixIcon());
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);
    resize(kClientSize);

    createControls();
    bindHandlers();
}

Quennix::~Quennix()
{
    // The controls go only after the grid and the pipeline: unbind them first.
    for (QObject *control : children())
        disconnect(control, nullptr, this, nullptr);
}

void Quennix::createControls()
{
    db = textboxes::createListingBox(this);
    txtASCii = textboxes::createLastCodeReadOut(this);
    txtLen = textboxes::createLengthReadOut(this);
    cmdClear = PreviewGrid::createClearButton(this);
    cmdTest = PreviewGrid::createTestButton(this);
    vText = textboxes::createInputBox(this);
    vec = palette::create(this);
    Image1 = PreviewGrid::createCells(this);

    grid_ = std::make_unique<PreviewGrid>(*Image1, Module1::lastCellIndex);
    pipeline_ = std::make_unique<TextPipeline>(TextBoxControls{*vText, *db, *txtLen, *txtASCii}, *grid_,
                                               Module1::lastCellIndex);

    setTabOrder(vText, cmdTest);
    setTabOrder(cmdTest, cmdClear);
    setTabOrder(cmdClear, txtLen);
    setTabOrder(txtLen, txtASCii);
    setTabOrder(txtASCii, db);
}

void Quennix::bindHandlers()
{
    TextPipeline &pipeline = *pipeline_;
    PreviewGrid &grid = *grid_;
    connect(vText, &QPlainTextEdit::textChanged, this, guarded([&pipeline] { pipeline.vText_Change(); }));
    connect(vec, &ImageCellArray::clicked, this,
            guarded<int>([&pipeline](int index) { pipeline.vec_Click(qint16(index)); }));
    connect(Image1, &ImageCellArray::clicked, this,
            guarded<int>([&pipeline](int index) { pipeline.Image1_Click(qint16(index)); }));
    connect(cmdClear, &QPushButton::clicked, this, guarded([&grid] { grid.cmdClear_Click(); }));
    connect(cmdTest, &QPushButton::clicked, this, guarded([&grid] { grid.cmdTest_Click(); }));
}

void Quennix::Form_Load()
{
    textbox::setText(*vText, QString());
    Module1::lastCellIndex = PreviewGrid::kCellCount - 1;
    grid_->blankCells(Module1::lastCellIndex);
    palette::hideFallbackImage(*vec);
}

void Quennix::showCentred()
{
    const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (target)
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), target->availableGeometry()).topLeft());
    vText->setFocus();
    show();
}

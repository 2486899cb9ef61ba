#include "ListingLayout.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace {

// Where the last entry that starts at `start` or later and ends by `limit` ends; 0 for none.
int lastEntryEnd(const QString &entries, int start, int limit)
{
    const int dot = int(entries.lastIndexOf(u'.', limit - 1));
    return dot >= start ? dot + 1 : 0;
}

}  // namespace

ListingLayout::ListingLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

QRectF ListingLayout::blockBoundingRect(const QTextBlock &block) const
{
    // A block left without lines, by a resize or a change of several blocks, gets ours before
    // the base measures it: it would lay the block out with its own breaks.
    if (block.isValid() && block.layout()->lineCount() == 0)
        const_cast<ListingLayout *>(this)->layOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void ListingLayout::documentChanged(int from, int removed, int added)
{
    const QTextDocument &text = *document();
    const QTextBlock first = text.findBlock(from);
    const QTextBlock last = text.findBlock(std::max(0, from + removed + added - 1));
    if (first != last || text.blockCount() != blockCount_ || !first.isValid()) {
        // The base clears the changed blocks, which get their lines when next measured.
        blockCount_ = text.blockCount();
        return QPlainTextDocumentLayout::documentChanged(from, removed, added);
    }
    const qreal heightBefore = blockBoundingRect(first).height();
    layOut(first);
    if (blockBoundingRect(first).height() == heightBefore)
        emit updateBlock(first);
    else
        emit update(QRectF(0., -text.documentMargin(), 1e9, 1e9));  // all below it moved
}

// The lines of `block` at the width, margins and heights the base gives them, each ending after
// the last entry that fits.
void ListingLayout::layOut(const QTextBlock &block)
{
    const QTextDocument &text = *document();
    const QTextOption option = text.defaultTextOption();
    QTextLayout &lines = *block.layout();
    lines.setTextOption(option);
    // The width the box gave the layout, its frame's; none is no wrapping.
    const qreal width = frameBoundingRect(text.rootFrame()).width();
    qreal available = (width > 0 ? width : qreal(INT_MAX)) - 2 * text.documentMargin();
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        available -= QFontMetricsF(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    const QString entries = block.text();
    lines.beginLayout();
    if (!breakLines(lines, entries, available, true)) {
        lines.endLayout();
        lines.beginLayout();
        breakLines(lines, entries, available, false);
    }
    lines.endLayout();
    const int linesBefore = text.lineCount();
    QTextBlock(block).setLineCount(block.isVisible() ? lines.lineCount() : 0);
    if (text.lineCount() != linesBefore)
        emit documentSizeChanged(documentSize());
}

// Measuring where each line's text stops fitting and then cutting it back to an entry's end takes
// two passes over it. `guessed`, every line after the first holds as many characters as the first
// fits and is measured once: that holds where every character is as wide as the first line's on
// average, as in a face of one width for all. False where it does not: a line of another width a
// character, one too wide, or one that a further entry would still fit.
bool ListingLayout::breakLines(QTextLayout &lines, const QString &entries, qreal available, bool guessed) const
{
    const qreal margin = document()->documentMargin();
    const int size = int(entries.size());
    int fitting = 0;
    qreal fittingWidth = 0;
    qreal height = 0;
    int aboveLength = 0;
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        line.setLeadingIncluded(true);
        const int start = line.textStart();
        if (!guessed || start == 0) {
            line.setLineWidth(available);
            fitting = line.textLength();
            fittingWidth = line.naturalTextWidth();
            const int end = start + fitting;
            const int entryEnd = end < size && entries.at(end - 1) != u'.' ? lastEntryEnd(entries, start, end) : 0;
            if (entryEnd > 0)
                line.setNumColumns(entryEnd - start, available);
        } else {
            const int entryEnd = size - start > fitting ? lastEntryEnd(entries, start, start + fitting) : size;
            const int firstEnd = int(entries.indexOf(u'.', start)) + 1;
            if (entryEnd == 0 || firstEnd == 0 || aboveLength + firstEnd - start <= fitting)
                return false;
            const int length = entryEnd - start;
            line.setNumColumns(length, available);
            // Sums of advances in 1/64 pixel: exact in a double.
            if (line.textLength() != length || line.naturalTextWidth() > available
                || line.naturalTextWidth() * fitting != fittingWidth * length)
                return false;
        }
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
        aboveLength = line.textLength();
    }
    return true;
}

#pragma once

#include <QPlainTextDocumentLayout>

class QString;
class QTextBlock;
class QTextLayout;

// The listing box's layout: a plain-text layout whose lines end only after an entry's full stop,
// never inside a code, so that a line read or heard on its own holds whole codes. An entry wider
// than a line still breaks inside, as the last resort. Unicode's line-break rules, which the
// toolkit's word wrap follows, see no break between "41." and "42.".
class ListingLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit ListingLayout(QTextDocument *document);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    void layOut(const QTextBlock &block);
    bool breakLines(QTextLayout &lines, const QString &entries, qreal available, bool guessed) const;

    // The document's blocks as the base last counted them: a change that keeps their count and
    // stays inside one block is laid out here alone, where the base would first lay the block out
    // with its own breaks.
    int blockCount_ = 1;
};

#pragma once

#include <QPlainTextEdit>

#include <string>

// The floor of showing a reply: a plain read-only, non-wrapping text view in
// a shown window of the result view's size, filled with the reply decoded
// once from UTF-8, line breaks made single.
class ViewFillFloor {
public:
    explicit ViewFillFloor(const QSize& size);

    void Fill(const std::string& reply);
    // Sets the text to none; Clear also delivers the view's events it posts.
    void Empty();
    void Clear();

private:
    QPlainTextEdit m_view;
};

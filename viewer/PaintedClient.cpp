// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintedClient.h"

#include <utility>

// Keeps the callback and runs it at every request, so no text is cached.
CPaintedClient::CPaintedClient(CTexts texts, QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)) {}

std::vector<CPaintedText> CPaintedClient::PaintedTexts() const {
    return m_texts();
}

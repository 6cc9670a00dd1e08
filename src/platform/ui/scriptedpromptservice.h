#pragma once
// Stand-in for the message boxes in tests: records every box and answers it
// from a queue, so a test states both what it expects to be asked and how
// the user replies.

#include "platform/ui/promptservice.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace pr::ui {

class ScriptedPromptService final : public PromptService {
public:
    ScriptedPromptService();   // installs itself
    ~ScriptedPromptService() override;   // puts back the service it replaced
    ScriptedPromptService(const ScriptedPromptService&) = delete;
    ScriptedPromptService& operator=(const ScriptedPromptService&) = delete;

    // Queues the answer of the next box not yet answered (first in, first out).
    void answer(int code);
    // Records the box; answers with the next queued code, or without one
    // IDOK for an OK box, IDNO for a Yes/No box and IDCANCEL otherwise.
    int showBox(const PromptRequest& request) override;

    const QList<PromptRequest>& shown() const;
    QStringList captions() const;
    QStringList texts() const;
    // Answers queued but not yet used: a test can check nothing was left unasked.
    int pendingAnswers() const;
    // Forgets the boxes shown and the answers still queued.
    void clear();

private:
    PromptService* m_previous = nullptr;
    QList<PromptRequest> m_shown;
    QQueue<int> m_answers;
};

} // namespace pr::ui

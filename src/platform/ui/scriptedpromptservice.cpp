/*
 * Records every message box a test triggers and answers it from a queue of scripted codes. The
 * constructor installs the object as the prompt service, and the destructor puts back the service
 * it replaced, but only while it is still the one installed.
 */
#include "platform/ui/scriptedpromptservice.h"

namespace pr::ui {

// The current service is captured before setPromptService replaces it, so the destructor has
// something to return to.
ScriptedPromptService::ScriptedPromptService()
    : m_previous(&prompts())
{
    setPromptService(this);
}

ScriptedPromptService::~ScriptedPromptService()
{
    // Only step back if still installed: a later service may have replaced us.
    if (&prompts() == this)
        setPromptService(m_previous);
}

void ScriptedPromptService::answer(int code)
{
    m_answers.enqueue(code);
}

int ScriptedPromptService::showBox(const PromptRequest& request)
{
    m_shown.append(request);
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    // With no queued answer, an OK box gets IDOK and any other button set gets whatever
    // closedBoxCode gives for it.
    return request.buttons == BoxButtons::Ok ? IDOK : closedBoxCode(request.buttons);
}

const QList<PromptRequest>& ScriptedPromptService::shown() const
{
    return m_shown;
}

QStringList ScriptedPromptService::captions() const
{
    QStringList result;
    result.reserve(m_shown.size());
    for (const PromptRequest& request : m_shown)
        result.append(request.caption);
    return result;
}

QStringList ScriptedPromptService::texts() const
{
    QStringList result;
    result.reserve(m_shown.size());
    for (const PromptRequest& request : m_shown)
        result.append(request.text);
    return result;
}

int ScriptedPromptService::pendingAnswers() const
{
    return int(m_answers.size());
}

void ScriptedPromptService::clear()
{
    m_shown.clear();
    m_answers.clear();
}

} // namespace pr::ui

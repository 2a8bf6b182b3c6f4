import { defineFunction, FunctionError } from '../src/functions/define'
import { answerResponse, offlineChunks } from './ai/answer-stream'
import { chatTurns, readChatBody } from './ai/chat-request'
import { chooseModel } from './ai/model-choice'
import { serviceAnswer } from './ai/model-service'
import { offlineAssistantAnswer, questionWords } from './ai/offline-answers'
import { readNamedFacts, readReaderLanguage } from './ai/workspace-data'

const SYSTEM = `You are the assistant of Tarmelo, a workspace of Kanban boards, team chat and time tracking.
Help with task management, project organisation and productivity. Answer in the language of the question, in short markdown.
Facts from the person's own workspaces follow as JSON; rely on them and invent no other data.`

/** The header's assistant: a streamed answer to the conversation's last question, nothing stored. */
export default defineFunction({
  async handle({ request, caller, ctx }) {
    if (!caller.userId) throw new FunctionError(401, 'Sign in to ask the assistant')
    const body = await readChatBody(request)
    const model = chooseModel(ctx.config, body.model)
    const turns = chatTurns(body.messages)
    const question = turns.at(-1)!.text
    const words = questionWords(question)
    const offline = !(model && ctx.config.aiModel)
    // Read side by side: the first piece of the answer waits for both.
    const [named, language] = await Promise.all([
      readNamedFacts(ctx, caller, words),
      offline ? readReaderLanguage(ctx, caller, request) : undefined,
    ])
    if (model && ctx.config.aiModel) {
      return answerResponse(
        serviceAnswer({
          service: ctx.config.aiModel,
          model,
          system: `${SYSTEM}\n${JSON.stringify(named)}`,
          turns,
          signal: request.signal,
        }),
      )
    }
    const answer = offlineAssistantAnswer(question, named, words.length > 0, language ?? 'en')
    return answerResponse(offlineChunks(answer, request.signal, ctx.config.aiSlowReplies))
  },
})

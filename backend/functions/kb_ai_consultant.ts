import type { AppContext } from '../src/context'
import { defineFunction, FunctionError } from '../src/functions/define'
import type { Caller } from '../src/roles'
import { answerResponse, offlineChunks } from './ai/answer-stream'
import { chatTurns, readChatBody } from './ai/chat-request'
import { chooseModel } from './ai/model-choice'
import { serviceAnswer } from './ai/model-service'
import { conversationTitle, offlineConsultantAnswer } from './ai/offline-answers'
import { readContextFacts, readReaderLanguage, type ContextRef } from './ai/workspace-data'

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i

const SYSTEM = `You are a business consultant inside Tarmelo, a workspace of Kanban boards, team chat and time tracking.
Answer questions about the data below with insights and practical recommendations, in the language of the question, in markdown.
Rely only on these facts, read from the person's own view of their workspace, as JSON:`

interface Conversation {
  flow_id: string | null
  workspace_id: string | null
  task_id: string | null
}

function contextOf(body: Record<string, unknown>): ContextRef {
  const sent = (['flowId', 'workspaceId', 'taskId'] as const).filter((key) => body[key] !== undefined)
  if (sent.length !== 1) throw new FunctionError(400, 'Send exactly one of flowId, workspaceId or taskId')
  const key = sent[0]!
  const id = body[key]
  if (typeof id !== 'string' || !UUID.test(id)) throw new FunctionError(400, `${key} must be an id`)
  return { type: key === 'flowId' ? 'flow' : key === 'workspaceId' ? 'workspace' : 'task', id }
}

/** The caller's own conversation about this very context; anyone else's is not found. */
async function ownConversation(
  ctx: AppContext,
  caller: Caller,
  id: unknown,
  context: ContextRef,
): Promise<void> {
  if (typeof id !== 'string' || !UUID.test(id)) throw new FunctionError(400, 'conversationId must be an id')
  const { rows } = await ctx.db.statementAsCaller<Conversation>(caller, {
    text: 'select flow_id, workspace_id, task_id from public.kb_ai_conversations where id = $1',
    values: [id],
  })
  const conversation = rows[0]
  if (!conversation) throw new FunctionError(404, 'Conversation not found')
  const stored = {
    flow: conversation.flow_id,
    workspace: conversation.workspace_id,
    task: conversation.task_id,
  }
  if (stored[context.type] !== context.id) {
    throw new FunctionError(400, 'The conversation is about something else')
  }
}

async function storeTitle(ctx: AppContext, caller: Caller, id: string, question: string): Promise<void> {
  const { rows } = await ctx.db.statementAsCaller(caller, {
    text: 'update public.kb_ai_conversations set title = $2 where id = $1 returning id',
    values: [id, conversationTitle(question)],
  })
  if (!rows[0]) throw new FunctionError(404, 'Conversation not found')
}

/**
 * Answers a question about a workspace, flow or task from its data as the caller sees it, streamed.
 * The client stores the question and the answer; this only names a new conversation.
 */
export default defineFunction({
  async handle({ request, caller, ctx }) {
    if (!caller.userId) throw new FunctionError(401, 'Sign in to ask the consultant')
    const body = await readChatBody(request)
    const model = chooseModel(ctx.config, body.model)
    const context = contextOf(body)
    await ownConversation(ctx, caller, body.conversationId, context)
    const turns = chatTurns(body.messages)
    const question = turns.at(-1)!.text
    const offline = !(model && ctx.config.aiModel)
    // Read side by side: the first piece of the answer waits for both.
    const [facts, language] = await Promise.all([
      readContextFacts(ctx, caller, context),
      offline ? readReaderLanguage(ctx, caller, request) : undefined,
    ])
    const firstQuestion = turns.find((t) => t.role === 'user')!.text
    const beforeFinish =
      body.generateTitle === true
        ? () => storeTitle(ctx, caller, body.conversationId as string, firstQuestion)
        : undefined
    const text =
      model && ctx.config.aiModel
        ? serviceAnswer({
            service: ctx.config.aiModel,
            model,
            system: `${SYSTEM}\n${JSON.stringify(facts)}`,
            turns,
            signal: request.signal,
          })
        : offlineChunks(
            offlineConsultantAnswer(question, facts, language ?? 'en'),
            request.signal,
            ctx.config.aiSlowReplies,
          )
    return answerResponse(text, beforeFinish)
  },
})

import type {
  ContextFacts,
  FlowFacts,
  NamedFacts,
  SingleTaskFacts,
  TaskFacts,
  WorkspaceFacts,
} from './workspace-data'

export const OFFLINE_NOTICE =
  '_No AI model is configured for this workspace, so this answer lists what your data shows, without advice._'

/** User text shown as itself: markdown and HTML characters lose their meaning. */
export function escapeMarkdown(text: string): string {
  return text.replace(/[\\`*_{}[\]()#+\-.!<>|~&"]/g, (c) => `\\${c}`).replace(/\s+/g, ' ')
}

const PRIORITIES: Record<number, string> = { 4: 'urgent', 3: 'high', 2: 'medium', 1: 'low' }

function day(iso: string): string {
  return iso.slice(0, 10)
}

function taskLine(task: TaskFacts, extra = ''): string {
  const facts = [`in ${escapeMarkdown(task.column)}${extra}`]
  if (task.due_date) facts.push(`due ${day(task.due_date)}`)
  if (task.priority) facts.push(`${PRIORITIES[task.priority] ?? task.priority} priority`)
  facts.push(task.assignees.length ? task.assignees.map(escapeMarkdown).join(', ') : 'unassigned')
  return `- ${escapeMarkdown(task.title)} (${facts.join('; ')})`
}

function count(n: number, one: string, many = `${one}s`): string {
  return `${n} ${n === 1 ? one : many}`
}

function questionLine(question: string): string {
  return `You asked: “${escapeMarkdown(question.trim())}”`
}

function flowAnswer(facts: FlowFacts, now: Date): string[] {
  const overdue = facts.tasks.filter((t) => t.due_date && new Date(t.due_date) < now)
  const unassigned = facts.tasks.filter((t) => t.assignees.length === 0)
  const holders = new Map<string, number>()
  for (const task of facts.tasks)
    for (const name of task.assignees) holders.set(name, (holders.get(name) ?? 0) + 1)
  const total = facts.columns.reduce((sum, c) => sum + c.tasks, 0)
  const lines = [
    `## ${escapeMarkdown(facts.name)}`,
    `Flow of ${escapeMarkdown(facts.workspace)}: ${count(facts.columns.length, 'column')}, ${count(total, 'task')}.`,
    '',
    '### Columns',
    ...(facts.columns.length
      ? facts.columns.map((c) => `- ${escapeMarkdown(c.name)}: ${count(c.tasks, 'task')}`)
      : ['- No columns yet.']),
    '',
    `### Overdue (${overdue.length})`,
    ...(overdue.length ? overdue.map((t) => taskLine(t)) : ['- No task is past its due date.']),
    '',
    `### Unassigned (${unassigned.length})`,
    ...(unassigned.length ? unassigned.map((t) => taskLine(t)) : ['- Every task has someone on it.']),
    '',
    '### Who holds what',
    ...(holders.size
      ? [...holders]
          .sort((a, b) => b[1] - a[1])
          .map(([name, n]) => `- ${escapeMarkdown(name)}: ${count(n, 'task')}`)
      : ['- Nobody is assigned to a task yet.']),
  ]
  if (facts.truncated) lines.push('', `Only the first ${facts.tasks.length} tasks were read.`)
  return lines
}

function workspaceAnswer(facts: WorkspaceFacts): string[] {
  return [
    `## ${escapeMarkdown(facts.name)}`,
    `${count(facts.flows.length, 'flow')}, ${count(facts.members.length, 'member')}.`,
    '',
    '### Flows',
    ...(facts.flows.length
      ? facts.flows.map((f) => `- ${escapeMarkdown(f.name)}: ${count(f.tasks, 'task')}`)
      : ['- No flows you can see yet.']),
    '',
    '### Members',
    ...facts.members.map((m) => `- ${escapeMarkdown(m.name)} (${m.role})`),
  ]
}

function taskAnswer(facts: SingleTaskFacts): string[] {
  return [
    `## ${escapeMarkdown(facts.title)}`,
    taskLine(facts, ` of ${escapeMarkdown(facts.flow)}`),
    ...(facts.description ? ['', escapeMarkdown(facts.description)] : []),
  ]
}

/** The consultant's answer without a model: the context's facts, as read with the caller's rights. */
export function offlineConsultantAnswer(question: string, facts: ContextFacts, now = new Date()): string {
  const body =
    facts.kind === 'flow'
      ? flowAnswer(facts, now)
      : facts.kind === 'workspace'
        ? workspaceAnswer(facts)
        : taskAnswer(facts)
  return [OFFLINE_NOTICE, '', questionLine(question), '', ...body].join('\n')
}

/** The words of a question worth looking up: at least four letters, at most eight of them. */
export function questionWords(question: string): string[] {
  const words = question.toLowerCase().match(/[\p{L}\p{N}]{4,}/gu) ?? []
  return [...new Set(words)].slice(0, 8)
}

/** The assistant's answer without a model: the flows and tasks the question names. */
export function offlineAssistantAnswer(question: string, named: NamedFacts, searched: boolean): string {
  const lines = [OFFLINE_NOTICE, '', questionLine(question), '']
  if (named.flows.length === 0 && named.tasks.length === 0) {
    lines.push(
      searched ? 'Nothing you can see matches the words of your question.' : 'You have no flows yet.',
    )
    return lines.join('\n')
  }
  if (named.flows.length) {
    lines.push(searched ? '### Flows named in your question' : '### Your flows')
    for (const f of named.flows)
      lines.push(`- ${escapeMarkdown(f.name)} (${escapeMarkdown(f.workspace)}): ${count(f.tasks, 'task')}`)
    lines.push('')
  }
  if (named.tasks.length) {
    lines.push('### Tasks named in your question')
    for (const t of named.tasks) lines.push(taskLine(t, ` of ${escapeMarkdown(t.flow)}`))
  }
  return lines.join('\n').trimEnd()
}

/** A conversation's name from its first question: one line, at most 60 characters. */
export function conversationTitle(question: string): string {
  const line = question.replace(/\s+/g, ' ').trim()
  return line.length <= 60 ? line || 'New conversation' : `${line.slice(0, 59).trimEnd()}…`
}

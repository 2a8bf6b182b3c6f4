import type {
  ContextFacts,
  FlowFacts,
  NamedFacts,
  SingleTaskFacts,
  TaskFacts,
  WorkspaceFacts,
} from './workspace-data'
import { OFFLINE_TEXTS, type OfflineTexts, type ReaderLanguage } from './offline-texts'

/** User text shown as itself: markdown and HTML characters lose their meaning. */
export function escapeMarkdown(text: string): string {
  return text.replace(/[\\`*_{}[\]()#+\-.!<>|~&"]/g, (c) => `\\${c}`).replace(/\s+/g, ' ')
}

function day(iso: string): string {
  return iso.slice(0, 10)
}

function taskLine(tx: OfflineTexts, task: TaskFacts, extra = ''): string {
  const facts = [`${tx.inColumn(escapeMarkdown(task.column))}${extra}`]
  if (task.due_date) facts.push(tx.due(day(task.due_date)))
  if (task.priority) facts.push(tx.priority(task.priority))
  facts.push(task.assignees.length ? task.assignees.map(escapeMarkdown).join(', ') : tx.unassigned)
  return `- ${escapeMarkdown(task.title)} (${facts.join('; ')})`
}

function questionLine(tx: OfflineTexts, question: string): string {
  return tx.youAsked(escapeMarkdown(question.trim()))
}

function flowAnswer(tx: OfflineTexts, facts: FlowFacts, now: Date): string[] {
  const overdue = facts.tasks.filter((t) => t.due_date && new Date(t.due_date) < now)
  const unassigned = facts.tasks.filter((t) => t.assignees.length === 0)
  const holders = new Map<string, number>()
  for (const task of facts.tasks)
    for (const name of task.assignees) holders.set(name, (holders.get(name) ?? 0) + 1)
  const total = facts.columns.reduce((sum, c) => sum + c.tasks, 0)
  const lines = [
    `## ${escapeMarkdown(facts.name)}`,
    tx.flowOf(
      escapeMarkdown(facts.workspace),
      tx.count(facts.columns.length, 'column'),
      tx.count(total, 'task'),
    ),
    '',
    `### ${tx.columns}`,
    ...(facts.columns.length
      ? facts.columns.map((c) => `- ${escapeMarkdown(c.name)}: ${tx.count(c.tasks, 'task')}`)
      : [`- ${tx.noColumns}`]),
    '',
    `### ${tx.overdue(overdue.length)}`,
    ...(overdue.length ? overdue.map((t) => taskLine(tx, t)) : [`- ${tx.noOverdue}`]),
    '',
    `### ${tx.unassignedHeading(unassigned.length)}`,
    ...(unassigned.length ? unassigned.map((t) => taskLine(tx, t)) : [`- ${tx.everyoneAssigned}`]),
    '',
    `### ${tx.whoHoldsWhat}`,
    ...(holders.size
      ? [...holders]
          .sort((a, b) => b[1] - a[1])
          .map(([name, n]) => `- ${escapeMarkdown(name)}: ${tx.count(n, 'task')}`)
      : [`- ${tx.nobodyAssigned}`]),
  ]
  if (facts.truncated) lines.push('', tx.onlyFirstTasks(facts.tasks.length))
  return lines
}

function workspaceAnswer(tx: OfflineTexts, facts: WorkspaceFacts): string[] {
  return [
    `## ${escapeMarkdown(facts.name)}`,
    tx.flowsAndMembers(tx.count(facts.flows.length, 'flow'), tx.count(facts.members.length, 'member')),
    '',
    `### ${tx.flows}`,
    ...(facts.flows.length
      ? facts.flows.map((f) => `- ${escapeMarkdown(f.name)}: ${tx.count(f.tasks, 'task')}`)
      : [`- ${tx.noFlowsSeen}`]),
    '',
    `### ${tx.members}`,
    ...facts.members.map((m) => `- ${escapeMarkdown(m.name)} (${tx.roles[m.role] ?? m.role})`),
  ]
}

function taskAnswer(tx: OfflineTexts, facts: SingleTaskFacts): string[] {
  return [
    `## ${escapeMarkdown(facts.title)}`,
    taskLine(tx, facts, tx.ofFlow(escapeMarkdown(facts.flow))),
    ...(facts.description ? ['', escapeMarkdown(facts.description)] : []),
  ]
}

/**
 * The consultant's answer without a model, in the reader's language: the context's facts, as read
 * with the caller's rights.
 */
export function offlineConsultantAnswer(
  question: string,
  facts: ContextFacts,
  language: ReaderLanguage,
  now = new Date(),
): string {
  const tx = OFFLINE_TEXTS[language]
  const body =
    facts.kind === 'flow'
      ? flowAnswer(tx, facts, now)
      : facts.kind === 'workspace'
        ? workspaceAnswer(tx, facts)
        : taskAnswer(tx, facts)
  return [tx.notice, '', questionLine(tx, question), '', ...body].join('\n')
}

/** The words of a question worth looking up: at least four letters, at most eight of them. */
export function questionWords(question: string): string[] {
  const words = question.toLowerCase().match(/[\p{L}\p{N}]{4,}/gu) ?? []
  return [...new Set(words)].slice(0, 8)
}

/** The assistant's answer without a model, in the reader's language: the flows and tasks the question names. */
export function offlineAssistantAnswer(
  question: string,
  named: NamedFacts,
  searched: boolean,
  language: ReaderLanguage,
): string {
  const tx = OFFLINE_TEXTS[language]
  const lines = [tx.notice, '', questionLine(tx, question), '']
  if (named.flows.length === 0 && named.tasks.length === 0) {
    lines.push(searched ? tx.nothingMatches : tx.noFlowsYet)
    return lines.join('\n')
  }
  if (named.flows.length) {
    lines.push(`### ${searched ? tx.flowsNamed : tx.yourFlows}`)
    for (const f of named.flows)
      lines.push(`- ${escapeMarkdown(f.name)} (${escapeMarkdown(f.workspace)}): ${tx.count(f.tasks, 'task')}`)
    lines.push('')
  }
  if (named.tasks.length) {
    lines.push(`### ${tx.tasksNamed}`)
    for (const t of named.tasks) lines.push(taskLine(tx, t, tx.ofFlow(escapeMarkdown(t.flow))))
  }
  return lines.join('\n').trimEnd()
}

/** A conversation's name from its first question: one line, at most 60 characters. */
export function conversationTitle(question: string): string {
  const line = question.replace(/\s+/g, ' ').trim()
  return line.length <= 60 ? line || 'New conversation' : `${line.slice(0, 59).trimEnd()}…`
}

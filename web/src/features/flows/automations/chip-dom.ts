import type { TFunction } from 'i18next'
import { CHIP_CLASSES, chipIconElement } from './chip-icons'
import { parseDueOffset } from '@tarmelo/automation-formula'
import { formatDueOffset, priorityName, priorityOf } from './formula-text'
import type { RuleNames } from './rule-names'

/** One token of the chip editor: a command shown as a chip. */
export interface FormulaChip {
  id: string
  type: string
  value: string | number
  label: string
}

const CHIP_TYPES = [
  'priority',
  'due',
  'assign',
  'group',
  'owner',
  'user',
  'has_assignees',
  'owner_id',
  'created_by',
]

/** The chip type's label; an unlisted type shows its own name. */
export function chipTypeLabel(t: TFunction, type: string): string {
  return CHIP_TYPES.includes(type) ? t(`automations.chips.${type as 'priority'}`) : type
}

/** A chip as the field holds it: not editable as text, its parts written as text, never as markup. */
export function chipElement(t: TFunction, chip: FormulaChip): HTMLSpanElement {
  const element = document.createElement('span')
  element.contentEditable = 'false'
  // A label in Arabic before an id must not pull the id's digits into its run.
  element.dir = 'auto'
  element.className = `${CHIP_CLASSES} mx-0.5 cursor-pointer hover:ring-1 hover:ring-primary/40`
  element.setAttribute('data-badge', 'true')
  element.setAttribute('data-badge-id', chip.id)
  element.setAttribute('data-badge-type', chip.type)
  element.setAttribute('data-badge-value', String(chip.value))
  element.setAttribute('data-badge-label', chip.label)
  element.append(
    chipIconElement(chip.type),
    document.createTextNode(`${chipTypeLabel(t, chip.type)}: ${chip.label}`),
  )
  return element
}

const isChip = (node: Node): node is HTMLElement =>
  node instanceof HTMLElement && node.dataset.badge === 'true'

/** The command a chip stands for. */
export const chipCommand = (chip: Pick<FormulaChip, 'type' | 'value'>) => `/${chip.type}(${chip.value})`

/** The field's text with every chip as its command and line breaks as "\n". */
export function serialiseField(field: HTMLElement): string {
  let text = ''
  const walk = (node: Node) => {
    for (const child of node.childNodes) {
      if (child.nodeType === Node.TEXT_NODE) text += child.textContent ?? ''
      else if (isChip(child)) text += `/${child.dataset.badgeType}(${child.dataset.badgeValue})`
      else if (child.nodeName === 'BR') text += '\n'
      else {
        // Browsers wrap a new line typed in the field in a block of its own.
        if ((child.nodeName === 'DIV' || child.nodeName === 'P') && text && !text.endsWith('\n')) text += '\n'
        walk(child)
      }
    }
  }
  walk(field)
  return text
}

/** The chips the field holds, in order. */
export function chipsOf(field: HTMLElement): FormulaChip[] {
  return [...field.querySelectorAll<HTMLElement>('[data-badge="true"]')].map((element) => ({
    id: element.dataset.badgeId ?? '',
    type: element.dataset.badgeType ?? '',
    value: element.dataset.badgeValue ?? '',
    label: element.dataset.badgeLabel ?? '',
  }))
}

/** Text with its line breaks as the field's line breaks. */
export function textNodes(text: string): Node[] {
  return text
    .split('\n')
    .flatMap((line, index) => [
      ...(index > 0 ? [document.createElement('br')] : []),
      ...(line ? [document.createTextNode(line)] : []),
    ])
}

const LOADED_COMMAND = /\/(priority|due|assign|group|owner|has_assignees|owner_id|created_by)\(([^)]+)\)/gi

/** The chip a loaded command becomes, its label taken from the vocabularies and the names known. */
export function chipFromCommand(t: TFunction, names: RuleNames, name: string, argument: string): FormulaChip {
  const type = name.toLowerCase()
  const value = argument.trim()
  const chip: FormulaChip = { id: crypto.randomUUID(), type, value, label: value }
  if (type === 'priority') {
    const priority = priorityOf(value)
    if (priority !== null) {
      chip.value = priority
      chip.label = priorityName(t, priority) ?? value
    }
  } else if (type === 'due') {
    const days = parseDueOffset(value)
    if (days !== null) chip.label = formatDueOffset(t, days)
  } else if (type === 'assign' || type === 'owner' || type === 'owner_id' || type === 'created_by') {
    chip.label = names.userName(value) ?? value
  } else if (type === 'group') {
    chip.label = names.groupName(value) ?? value
  } else if (type === 'has_assignees') {
    chip.label = value.toLowerCase() === 'true' ? t('automations.chips.yes') : t('automations.chips.no')
  }
  return chip
}

/** Fills the field with a formula, its commands as chips; gives the chips made. */
export function loadFormula(t: TFunction, field: HTMLElement, text: string, names: RuleNames): FormulaChip[] {
  const chips: FormulaChip[] = []
  const nodes: Node[] = []
  let last = 0
  for (const match of text.matchAll(LOADED_COMMAND)) {
    const chip = chipFromCommand(t, names, match[1] ?? '', match[2] ?? '')
    chips.push(chip)
    nodes.push(...textNodes(text.slice(last, match.index)), chipElement(t, chip))
    last = match.index + match[0].length
  }
  nodes.push(...textNodes(text.slice(last)))
  field.replaceChildren(...nodes)
  return chips
}

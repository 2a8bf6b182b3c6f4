import { useState, type ReactNode } from 'react'
import { useTexts } from '@/lib/use-texts'
import { Button } from '@/components/ui/button'
import {
  Command,
  CommandEmpty,
  CommandGroup,
  CommandInput,
  CommandItem,
  CommandList,
} from '@/components/ui/command'
import { Input } from '@/components/ui/input'
import { cn } from '@/lib/utils'
import { getMemberDisplayName } from '@/entities/profile/member-name'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import type { WorkspaceGroup as Group } from '@/entities/group/workspace-groups'
import { parseDueOffset } from '@tarmelo/automation-formula'
import { formatDueOffset } from './formula-text'

export interface MenuChoice {
  id: string
  label: string
  description?: string
  icon?: ReactNode
}

// Items are told apart by id, and found by their label alone.
const SEPARATOR = '\u0000'
const byLabel = (value: string, search: string) =>
  (value.split(SEPARATOR)[0] ?? '').toLowerCase().includes(search.toLowerCase()) ? 1 : 0

/** A searchable list of choices under one heading. */
export function ChoiceList({
  choices,
  onChoose,
  search,
  empty,
  heading,
  query,
  onQueryChange,
  autoFocus = true,
  commandRef,
}: {
  choices: readonly MenuChoice[]
  onChoose: (id: string) => void
  search: string
  empty: string
  heading: string
  /** A search text kept outside, as the chip editor's slash query. */
  query?: string
  onQueryChange?: (query: string) => void
  autoFocus?: boolean
  commandRef?: React.Ref<HTMLDivElement>
}) {
  return (
    <Command filter={byLabel} ref={commandRef}>
      <CommandInput placeholder={search} value={query} onValueChange={onQueryChange} autoFocus={autoFocus} />
      <CommandList className="max-h-60">
        <CommandEmpty>{empty}</CommandEmpty>
        <CommandGroup heading={heading}>
          {choices.map((choice) => (
            <CommandItem
              key={choice.id}
              value={`${choice.label}${SEPARATOR}${choice.id}`}
              onSelect={() => onChoose(choice.id)}
            >
              {choice.icon}
              <span dir="auto">{choice.label}</span>
              {choice.description ? (
                <span className="ms-auto truncate text-xs text-muted-foreground">{choice.description}</span>
              ) : null}
            </CommandItem>
          ))}
        </CommandGroup>
      </CommandList>
    </Command>
  )
}

/** The four priorities, highest first, as menu choices carrying their number. */
export function usePriorityChoices(): MenuChoice[] {
  const { t } = useTexts()
  return [4, 3, 2, 1].map((priority) => ({
    id: String(priority),
    label: t(`automations.priorityNames.${priority as 1 | 2 | 3 | 4}`),
  }))
}

export function memberChoices(members: readonly WorkspaceMember[]): MenuChoice[] {
  return members.map((member) => ({ id: member.user_id, label: getMemberDisplayName(member) }))
}

export function groupChoices(groups: readonly Group[], unknown: string): MenuChoice[] {
  return groups.map((group) => ({ id: group.id, label: group.name || unknown }))
}

/** The due-offset panel: a field, its help line and what it reads as; only an offset that reads is added. */
export function DuePanel({
  placeholder,
  help,
  onAdd,
  onBack,
  preview,
}: {
  placeholder: string
  help: string
  onAdd: (text: string, days: number) => void
  onBack: () => void
  /** How the reading is shown; none for text that does not read. */
  preview: (text: string, days: number | null) => ReactNode
}) {
  const { t } = useTexts()
  const [text, setText] = useState('')
  const days = parseDueOffset(text)
  const add = () => {
    if (days === null) return
    onAdd(text, days)
    setText('')
  }
  return (
    <div className="flex flex-col gap-2 p-3" data-slot="due-panel">
      <p className="text-sm font-medium">{t('automations.basic.dueHeading')}</p>
      <Input
        autoFocus
        dir="ltr"
        value={text}
        placeholder={placeholder}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            event.preventDefault()
            add()
          } else if (event.key === 'Escape') {
            event.preventDefault()
            event.stopPropagation()
            setText('')
            onBack()
          }
        }}
      />
      <p className="text-xs text-muted-foreground">{help}</p>
      {preview(text, days)}
      <div className="flex justify-end gap-2">
        <Button
          type="button"
          variant="ghost"
          size="sm"
          onClick={() => {
            setText('')
            onBack()
          }}
        >
          {t('automations.basic.back')}
        </Button>
        <Button type="button" size="sm" disabled={days === null} onClick={add}>
          {t('automations.basic.add')}
        </Button>
      </div>
    </div>
  )
}

/** The offset a due text reads as, in the primary colour; nothing while it does not read. */
export function OffsetReading({ days, className }: { days: number | null; className?: string }) {
  const { t } = useTexts()
  return days === null ? null : (
    <p className={cn('text-xs text-primary', className)}>{formatDueOffset(t, days)}</p>
  )
}

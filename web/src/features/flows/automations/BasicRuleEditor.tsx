import {
  Calendar03Icon,
  Flag01Icon,
  UserGroupIcon,
  UserIcon,
  UserStar01Icon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon, type IconSvgElement } from '@hugeicons/react'
import { useRef, useState } from 'react'
import { Button } from '@/components/ui/button'
import { Input } from '@/components/ui/input'
import { Popover, PopoverAnchor, PopoverContent } from '@/components/ui/popover'
import type { WorkspaceGroup } from '@/entities/group/workspace-groups'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { formatDueOffset } from './formula-text'
import type { AutomationRuleType } from '@tarmelo/automation-formula'
import { ChoiceList, DuePanel, groupChoices, memberChoices, usePriorityChoices } from './RuleMenus'

type View = 'commands' | 'priority' | 'due' | 'user' | 'group' | 'owner'

const COMMANDS: { id: Exclude<View, 'commands'>; icon: IconSvgElement; tint: string }[] = [
  { id: 'priority', icon: Flag01Icon, tint: 'text-amber-500' },
  { id: 'due', icon: Calendar03Icon, tint: 'text-blue-500' },
  { id: 'user', icon: UserIcon, tint: 'text-green-500' },
  { id: 'group', icon: UserGroupIcon, tint: 'text-purple-500' },
  { id: 'owner', icon: UserStar01Icon, tint: 'text-indigo-500' },
]

const COMMAND_TEXTS = {
  priority: { button: 'priority', description: 'priorityDescription', command: '/priority' },
  due: { button: 'due', description: 'dueDescription', command: '/due' },
  user: { button: 'assign', description: 'assignDescription', command: '/assign' },
  group: { button: 'group', description: 'groupDescription', command: '/group' },
  owner: { button: 'owner', description: 'ownerDescription', command: '/owner' },
} as const

/** The basic rule editor: a command buttons row and a "/" field, each opening the rule's choices. */
export function BasicRuleEditor({
  onAddRule,
  members,
  groups,
  isAdding,
}: {
  onAddRule: (type: AutomationRuleType, config: Record<string, string | number>) => void
  members: readonly WorkspaceMember[]
  groups: readonly WorkspaceGroup[]
  isAdding: boolean
}) {
  const { t } = useTexts()
  const [open, setOpen] = useState(false)
  const [view, setView] = useState<View>('commands')
  const [text, setText] = useState('')
  // Opened by typing: the focus stays in the field.
  const [typed, setTyped] = useState(false)
  const field = useRef<HTMLInputElement>(null)
  const priorityChoices = usePriorityChoices()

  const reset = () => {
    setView('commands')
    setText('')
    setOpen(false)
  }
  const add = (type: AutomationRuleType, config: Record<string, string | number>) => {
    onAddRule(type, config)
    reset()
  }
  const openAt = (next: View) => {
    setTyped(false)
    setView(next)
    setOpen(true)
  }

  return (
    <div className="flex flex-col gap-2" data-slot="basic-rule-editor">
      <div className="flex flex-wrap gap-1.5">
        {COMMANDS.map((command) => (
          <Button
            key={command.id}
            type="button"
            variant="outline"
            size="sm"
            className="h-7 text-xs"
            disabled={isAdding}
            onClick={() => openAt(command.id)}
          >
            <HugeiconsIcon icon={command.icon} className={cn('size-3.5', command.tint)} />
            {t(`automations.basic.${COMMAND_TEXTS[command.id].button}`)}
          </Button>
        ))}
      </div>
      <Popover
        open={open}
        onOpenChange={(next) => {
          setOpen(next)
          if (!next) {
            setView('commands')
            field.current?.focus()
          }
        }}
      >
        <PopoverAnchor asChild>
          <Input
            ref={field}
            value={text}
            disabled={isAdding}
            placeholder={t('automations.basic.placeholder')}
            onChange={(event) => {
              const next = event.target.value
              setText(next)
              if (next.startsWith('/')) {
                setTyped(true)
                setView('commands')
                setOpen(true)
              }
            }}
            onKeyDown={(event) => {
              if (event.key === 'Escape') {
                event.preventDefault()
                reset()
              }
            }}
          />
        </PopoverAnchor>
        <PopoverContent
          align="start"
          className="w-[320px] p-0"
          onOpenAutoFocus={(event) => typed && event.preventDefault()}
        >
          {view === 'commands' ? (
            <ChoiceList
              key={view}
              autoFocus={!typed}
              search={t('automations.basic.searchCommand')}
              empty={t('automations.basic.noCommands')}
              heading={t('automations.basic.commandsHeading')}
              query={typed ? text.slice(1) : undefined}
              onQueryChange={typed ? (query) => setText(`/${query}`) : undefined}
              choices={COMMANDS.map((command) => ({
                id: command.id,
                label: COMMAND_TEXTS[command.id].command,
                description: t(`automations.basic.${COMMAND_TEXTS[command.id].description}`),
                icon: <HugeiconsIcon icon={command.icon} className={cn('size-4', command.tint)} />,
              }))}
              onChoose={(id) => {
                setTyped(false)
                setView(id as View)
              }}
            />
          ) : view === 'priority' ? (
            <ChoiceList
              key={view}
              search={t('automations.basic.selectPriority')}
              empty={t('automations.basic.noOptions')}
              heading={t('automations.basic.priority')}
              choices={[...priorityChoices].reverse()}
              onChoose={(id) => add('set_priority', { priority: Number(id) })}
            />
          ) : view === 'user' || view === 'owner' ? (
            <ChoiceList
              key={view}
              search={t('automations.basic.searchUsers')}
              empty={t('automations.basic.noUsers')}
              heading={view === 'user' ? t('automations.basic.assignUser') : t('automations.basic.setOwner')}
              choices={memberChoices(members)}
              onChoose={(id) => add(view === 'user' ? 'assign_user' : 'set_owner', { user_id: id })}
            />
          ) : view === 'group' ? (
            <ChoiceList
              key={view}
              search={t('automations.basic.searchGroups')}
              empty={t('automations.basic.noGroups')}
              heading={t('automations.basic.assignGroup')}
              choices={groupChoices(groups, t('automations.chips.unknown'))}
              onChoose={(id) => add('assign_group', { group_id: id })}
            />
          ) : (
            <DuePanel
              placeholder={t('automations.basic.duePlaceholder')}
              help={t('automations.basic.dueHelp')}
              onBack={() => setView('commands')}
              onAdd={(_text, days) => add('set_due_date_offset', { days })}
              preview={(written, days) =>
                written ? (
                  days === null ? (
                    <p className="text-xs text-destructive">{t('automations.basic.invalidFormat')}</p>
                  ) : (
                    <p className="text-xs">
                      {t('automations.basic.willSet', { offset: formatDueOffset(t, days) })}
                    </p>
                  )
                ) : null
              }
            />
          )}
        </PopoverContent>
      </Popover>
    </div>
  )
}

import {
  Calendar03Icon,
  Flag01Icon,
  UserGroupIcon,
  UserIcon,
  UserStar01Icon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon, type IconSvgElement } from '@hugeicons/react'
import { useCallback, useEffect, useImperativeHandle, useMemo, useRef, useState, type Ref } from 'react'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { getMemberDisplayName } from '@/entities/profile/member-name'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import type { WorkspaceGroup as Group } from '@/entities/group/workspace-groups'
import { chipElement, chipsOf, loadFormula, serialiseField, textNodes, type FormulaChip } from './chip-dom'
import { formatDueOffset } from './formula-text'
import { ruleNames } from './rule-names'
import {
  ChoiceList,
  DuePanel,
  OffsetReading,
  groupChoices,
  memberChoices,
  usePriorityChoices,
} from './RuleMenus'

export interface FormulaChipEditorHandle {
  /** Loads a formula with its commands as chips. */
  setContentWithBadges: (text: string) => void
}

type Mode = 'condition' | 'action'
type Menu = 'commands' | 'priority' | 'due' | 'user' | 'group' | 'owner' | 'has_assignees'

interface Command {
  id: string
  /** The sub-menu it opens and the type of the chip made there. */
  menu: Exclude<Menu, 'commands'>
  chipType: string
  label: string
  description: string
  icon: IconSvgElement
  tint: string
}

const TINTS = {
  priority: 'text-amber-500',
  due: 'text-blue-500',
  assign: 'text-green-500',
  group: 'text-purple-500',
  owner: 'text-indigo-500',
}

function useCommands(mode: Mode): Command[] {
  const { t } = useTexts()
  if (mode === 'condition')
    return [
      {
        id: 'priority',
        menu: 'priority',
        chipType: 'priority',
        label: t('automations.chips.priority'),
        description: t('automations.editor.conditionPriority'),
        icon: Flag01Icon,
        tint: TINTS.priority,
      },
      {
        id: 'has_assignees',
        menu: 'has_assignees',
        chipType: 'has_assignees',
        label: t('automations.chips.has_assignees'),
        description: t('automations.editor.conditionHasAssignees'),
        icon: UserGroupIcon,
        tint: TINTS.group,
      },
      {
        id: 'owner',
        menu: 'owner',
        chipType: 'owner',
        label: t('automations.chips.owner'),
        description: t('automations.editor.conditionOwner'),
        icon: UserStar01Icon,
        tint: TINTS.owner,
      },
      {
        id: 'created_by',
        menu: 'user',
        chipType: 'created_by',
        label: t('automations.chips.created_by'),
        description: t('automations.editor.conditionCreatedBy'),
        icon: UserIcon,
        tint: TINTS.assign,
      },
    ]
  return [
    {
      id: 'priority',
      menu: 'priority',
      chipType: 'priority',
      label: t('automations.chips.priority'),
      description: t('automations.editor.setPriority'),
      icon: Flag01Icon,
      tint: TINTS.priority,
    },
    {
      id: 'due',
      menu: 'due',
      chipType: 'due',
      label: t('automations.chips.due'),
      description: t('automations.basic.dueDescription'),
      icon: Calendar03Icon,
      tint: TINTS.due,
    },
    {
      id: 'assign',
      menu: 'user',
      chipType: 'assign',
      label: t('automations.chips.assign'),
      description: t('automations.basic.assignDescription'),
      icon: UserIcon,
      tint: TINTS.assign,
    },
    {
      id: 'group',
      menu: 'group',
      chipType: 'group',
      label: t('automations.chips.group'),
      description: t('automations.basic.groupDescription'),
      icon: UserGroupIcon,
      tint: TINTS.group,
    },
    {
      id: 'owner',
      menu: 'owner',
      chipType: 'owner',
      label: t('automations.chips.owner'),
      description: t('automations.basic.ownerDescription'),
      icon: UserStar01Icon,
      tint: TINTS.owner,
    },
  ]
}

/** The sub-menu a clicked chip of a type opens. */
function menuOfChip(type: string): Menu {
  if (type === 'priority' || type === 'due' || type === 'group' || type === 'has_assignees') return type
  if (type === 'assign' || type === 'user' || type === 'created_by') return 'user'
  if (type === 'owner' || type === 'owner_id') return 'owner'
  return 'commands'
}

interface MenuState {
  menu: Menu
  query: string
  top: number
  left: number
}

/** Where the typed "/" stands and where the caret was after the query. */
interface Slash {
  node: Text
  start: number
  end: number
}

/**
 * The formula field: text and command chips in a contenteditable, a "/" opening the commands of
 * its mode. Formulas are code, so the field reads left to right in every language.
 */
export function FormulaChipEditor({
  value,
  onChange,
  members,
  groups,
  placeholder,
  disabled = false,
  className,
  mode,
  ref,
}: {
  value: string
  onChange: (text: string, chips: FormulaChip[]) => void
  members: readonly WorkspaceMember[]
  groups: readonly Group[]
  placeholder?: string
  disabled?: boolean
  className?: string
  mode: Mode
  ref?: Ref<FormulaChipEditorHandle>
}) {
  const { t } = useTexts()
  const fieldRef = useRef<HTMLDivElement>(null)
  const wrapperRef = useRef<HTMLDivElement>(null)
  const commandRef = useRef<HTMLDivElement>(null)
  const lastEmitted = useRef(value)
  const slash = useRef<Slash | null>(null)
  const editedChip = useRef<HTMLElement | null>(null)
  // The chip type the user list makes: "assign" in actions, "created_by" in conditions.
  const userChipType = useRef('assign')
  const [menu, setMenu] = useState<MenuState | null>(null)
  const [empty, setEmpty] = useState(!value)
  const commands = useCommands(mode)
  const priorityChoices = usePriorityChoices()

  const chipNames = useMemo(() => ruleNames(members, groups), [members, groups])

  const emit = useCallback(() => {
    const field = fieldRef.current
    if (!field) return
    const text = serialiseField(field)
    lastEmitted.current = text
    setEmpty(text.length === 0)
    onChange(text, chipsOf(field))
  }, [onChange])

  const closeMenu = useCallback(() => {
    setMenu(null)
    slash.current = null
    editedChip.current = null
  }, [])

  useImperativeHandle(
    ref,
    () => ({
      setContentWithBadges: (text: string) => {
        const field = fieldRef.current
        if (!field) return
        const chips = loadFormula(t, field, text, chipNames)
        lastEmitted.current = text
        setEmpty(text.length === 0)
        onChange(text, chips)
      },
    }),
    [t, chipNames, onChange],
  )

  // A value from outside replaces the field's text, without chips.
  useEffect(() => {
    const field = fieldRef.current
    if (!field || value === lastEmitted.current) return
    lastEmitted.current = value
    setEmpty(value.length === 0)
    if (serialiseField(field) !== value) field.replaceChildren(...textNodes(value))
  }, [value])

  useEffect(() => {
    if (!menu) return
    const away = (event: MouseEvent) => {
      if (!wrapperRef.current?.contains(event.target as Node)) closeMenu()
    }
    document.addEventListener('mousedown', away)
    return () => document.removeEventListener('mousedown', away)
  }, [menu, closeMenu])

  const placeBelow = (rect: DOMRect | undefined) => {
    const wrapper = wrapperRef.current?.getBoundingClientRect()
    return rect && wrapper
      ? { top: rect.bottom - wrapper.top + 4, left: rect.left - wrapper.left }
      : { top: 0, left: 0 }
  }

  const detectSlash = () => {
    const selection = window.getSelection()
    const node = selection?.anchorNode
    if (!selection || !node || node.nodeType !== Node.TEXT_NODE || !fieldRef.current?.contains(node)) {
      if (menu?.menu === 'commands') closeMenu()
      return
    }
    const text = node.textContent ?? ''
    const caret = selection.anchorOffset
    let at = caret - 1
    while (at >= 0 && text[at] !== '/' && text[at] !== ' ' && text[at] !== '\n' && text[at] !== '\u00a0')
      at -= 1
    if (at < 0 || text[at] !== '/') {
      if (menu?.menu === 'commands') closeMenu()
      return
    }
    slash.current = { node: node as Text, start: at, end: caret }
    const range = selection.getRangeAt(0)
    const rect = typeof range.getBoundingClientRect === 'function' ? range.getBoundingClientRect() : undefined
    const query = text.slice(at + 1, caret)
    setMenu((open) => ({ ...(open?.menu === 'commands' ? open : placeBelow(rect)), menu: 'commands', query }))
  }

  const insertChip = (chip: FormulaChip) => {
    const field = fieldRef.current
    if (!field) return
    const element = chipElement(t, chip)
    const edited = editedChip.current
    if (edited?.isConnected) {
      edited.replaceWith(element)
    } else {
      const space = document.createTextNode(' ')
      const at = slash.current
      const range = document.createRange()
      if (at?.node.isConnected) {
        range.setStart(at.node, Math.min(at.start, at.node.length))
        range.setEnd(at.node, Math.min(at.end, at.node.length))
        range.deleteContents()
        range.insertNode(space)
        range.insertNode(element)
      } else {
        field.append(element, space)
      }
      const caret = document.createRange()
      caret.setStartAfter(space)
      caret.collapse(true)
      const selection = window.getSelection()
      selection?.removeAllRanges()
      selection?.addRange(caret)
    }
    closeMenu()
    emit()
    field.focus()
  }

  const choose = (type: string, value: string | number, label: string) =>
    insertChip({ id: crypto.randomUUID(), type, value, label })

  const onFieldClick = (event: React.MouseEvent) => {
    if (disabled) return
    const target = (event.target as HTMLElement).closest<HTMLElement>('[data-badge="true"]')
    if (!target) {
      if (editedChip.current) closeMenu()
      return
    }
    if (editedChip.current === target && menu) {
      closeMenu()
      return
    }
    editedChip.current = target
    const type = target.dataset.badgeType ?? ''
    userChipType.current = type === 'created_by' ? 'created_by' : 'assign'
    setMenu({ menu: menuOfChip(type), query: '', ...placeBelow(target.getBoundingClientRect()) })
  }

  const onKeyDown = (event: React.KeyboardEvent) => {
    if (!menu) return
    if (event.key === 'Escape') {
      event.preventDefault()
      event.stopPropagation()
      closeMenu()
    } else if (menu.menu === 'commands' && ['ArrowDown', 'ArrowUp', 'Enter'].includes(event.key)) {
      // The caret stays in the field; the list takes its keys.
      event.preventDefault()
      commandRef.current?.dispatchEvent(new KeyboardEvent('keydown', { key: event.key, bubbles: true }))
    }
  }

  const backToCommands = () => setMenu((open) => open && { ...open, menu: 'commands', query: '' })

  const menuPanel = menu ? (
    <div
      // Each menu starts with its own empty search.
      key={menu.menu}
      data-slot="formula-menu"
      className="absolute z-50 w-[280px] rounded-md border bg-popover shadow-md"
      style={{ top: menu.top, left: menu.left }}
      onKeyDown={(event) => {
        if (event.key === 'Escape') {
          event.preventDefault()
          event.stopPropagation()
          closeMenu()
          fieldRef.current?.focus()
        }
      }}
    >
      {menu.menu === 'commands' ? (
        <ChoiceList
          commandRef={commandRef}
          autoFocus={false}
          query={menu.query}
          onQueryChange={(query) => setMenu((open) => open && { ...open, query })}
          search={t('automations.basic.searchCommand')}
          empty={t('automations.basic.noCommands')}
          heading={t('automations.editor.actionsHeading')}
          choices={commands.map((command) => ({
            id: command.id,
            label: command.label,
            description: command.description,
            icon: <HugeiconsIcon icon={command.icon} className={cn('size-4', command.tint)} />,
          }))}
          onChoose={(id) => {
            const command = commands.find((c) => c.id === id)
            if (!command) return
            if (command.menu === 'user') userChipType.current = command.chipType
            setMenu((open) => open && { ...open, menu: command.menu, query: '' })
          }}
        />
      ) : menu.menu === 'priority' ? (
        <ChoiceList
          search={t('automations.basic.selectPriority')}
          empty={t('automations.basic.noOptions')}
          heading={t('automations.basic.priority')}
          choices={priorityChoices}
          onChoose={(id) =>
            choose('priority', Number(id), priorityChoices.find((c) => c.id === id)?.label ?? id)
          }
        />
      ) : menu.menu === 'user' || menu.menu === 'owner' ? (
        <ChoiceList
          search={t('automations.basic.searchUsers')}
          empty={t('automations.basic.noUsers')}
          heading={menu.menu === 'user' ? t('automations.basic.assignUser') : t('automations.basic.setOwner')}
          choices={memberChoices(members)}
          onChoose={(id) => {
            const member = members.find((m) => m.user_id === id)
            choose(menu.menu === 'user' ? userChipType.current : 'owner', id, getMemberDisplayName(member))
          }}
        />
      ) : menu.menu === 'group' ? (
        <ChoiceList
          search={t('automations.basic.searchGroups')}
          empty={t('automations.basic.noGroups')}
          heading={t('automations.basic.assignGroup')}
          choices={groupChoices(groups, t('automations.chips.unknown'))}
          onChoose={(id) =>
            choose('group', id, groups.find((g) => g.id === id)?.name || t('automations.chips.unknown'))
          }
        />
      ) : menu.menu === 'has_assignees' ? (
        <ChoiceList
          search={t('automations.editor.hasAssigneesSearch')}
          empty={t('automations.basic.noOptions')}
          heading={t('automations.editor.hasAssigneesHeading')}
          choices={[
            {
              id: 'true',
              label: t('automations.chips.yes'),
              description: t('automations.editor.hasAssigneesYes'),
            },
            {
              id: 'false',
              label: t('automations.chips.no'),
              description: t('automations.editor.hasAssigneesNo'),
            },
          ]}
          onChoose={(id) =>
            choose(
              'has_assignees',
              id,
              id === 'true' ? t('automations.chips.yes') : t('automations.chips.no'),
            )
          }
        />
      ) : (
        <DuePanel
          placeholder={t('automations.editor.duePlaceholder')}
          help={t('automations.editor.dueHelp')}
          preview={(_text, days) => <OffsetReading days={days} />}
          onBack={backToCommands}
          onAdd={(text, days) => {
            const written = text.trim()
            choose('due', /^\+?\d+$/.test(written) ? `+${days}d` : written, formatDueOffset(t, days))
          }}
        />
      )}
    </div>
  ) : null

  return (
    <div ref={wrapperRef} className="relative" dir="ltr">
      <div
        ref={fieldRef}
        role="textbox"
        aria-multiline
        aria-placeholder={placeholder}
        aria-disabled={disabled}
        data-slot="formula-editor"
        data-mode={mode}
        dir="ltr"
        contentEditable={!disabled}
        suppressContentEditableWarning
        spellCheck={false}
        className={cn(
          'max-h-[100px] min-h-[60px] overflow-y-auto rounded-md border bg-transparent px-3 py-2 text-left font-mono text-sm leading-relaxed whitespace-pre-wrap outline-none focus-visible:ring-2 focus-visible:ring-ring',
          disabled && 'pointer-events-none opacity-50',
          className,
        )}
        onInput={() => {
          emit()
          detectSlash()
        }}
        onKeyDown={onKeyDown}
        onClick={onFieldClick}
      />
      {empty && placeholder ? (
        <span
          dir="auto"
          className="pointer-events-none absolute top-2 left-3 font-mono text-sm text-muted-foreground"
        >
          {placeholder}
        </span>
      ) : null}
      {menuPanel}
    </div>
  )
}

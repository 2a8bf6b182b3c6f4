import { Cancel01Icon, DragDropVerticalIcon, PencilEdit02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useSortable } from '@dnd-kit/sortable'
import { CSS } from '@dnd-kit/utilities'
import { Button } from '@/components/ui/button'
import { Switch } from '@/components/ui/switch'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import type { ColumnAutomation } from './automation-queries'
import { FormulaChips } from './FormulaChips'
import { describeRule, type RuleConfig } from './rule-description'
import type { RuleNames } from './rule-names'

/** One advanced rule in the list: its position and handle, its formula as chips, edit, switch, remove. */
export function AdvancedRuleRow({
  rule,
  position,
  names,
  isEditing,
  onEdit,
  onToggle,
  onDelete,
  toggling,
  deleting,
}: {
  rule: ColumnAutomation
  position: number
  names: RuleNames
  isEditing: boolean
  onEdit: () => void
  onToggle: (isEnabled: boolean) => void
  onDelete: () => void
  toggling: boolean
  deleting: boolean
}) {
  const { t } = useTexts()
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, transform, transition, isDragging } =
    useSortable({ id: rule.id })
  const formula =
    rule.formula_text ??
    describeRule(t, rule.rule_type, rule.rule_config as RuleConfig, names.userName, names.groupName)
  return (
    <li
      ref={setNodeRef}
      data-slot="advanced-rule"
      data-enabled={rule.is_enabled}
      style={{ transform: CSS.Transform.toString(transform), transition }}
      className={cn(
        'flex items-center gap-2 rounded-md border bg-card px-2 py-1.5',
        !rule.is_enabled && 'opacity-50',
        isDragging && 'z-10 opacity-70 shadow-lg',
      )}
    >
      <span className="w-5 text-xs text-muted-foreground tabular-nums">{position}.</span>
      <button
        type="button"
        ref={setActivatorNodeRef}
        className="cursor-grab text-muted-foreground"
        aria-label={t('automations.dragRule')}
        {...attributes}
        {...listeners}
      >
        <HugeiconsIcon icon={DragDropVerticalIcon} className="size-3.5" />
      </button>
      <div className="min-w-0 flex-1">
        <FormulaChips formula={formula} />
      </div>
      <Button
        type="button"
        variant={isEditing ? 'secondary' : 'ghost'}
        size="icon"
        className="size-6"
        aria-label={t('automations.editRule')}
        onClick={onEdit}
      >
        <HugeiconsIcon icon={PencilEdit02Icon} className="size-3.5" />
      </Button>
      <Switch
        className="scale-75"
        checked={rule.is_enabled}
        disabled={toggling}
        aria-label={t('automations.enableRule')}
        onCheckedChange={onToggle}
      />
      <Button
        type="button"
        variant="ghost"
        size="icon"
        className="size-6"
        aria-label={t('automations.removeRule')}
        disabled={deleting}
        onClick={onDelete}
      >
        <HugeiconsIcon icon={Cancel01Icon} className="size-3.5" />
      </Button>
    </li>
  )
}

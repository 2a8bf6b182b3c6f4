import { Cancel01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Switch } from '@/components/ui/switch'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import type { ColumnAutomation } from './automation-queries'
import { basicChipText, ruleTypeStyle, type RuleConfig } from './rule-description'
import type { RuleNames } from './rule-names'

/** One basic rule: its switch, what it does, and its remove button. */
export function BasicRuleChip({
  rule,
  names,
  onToggle,
  onDelete,
  toggling,
  deleting,
}: {
  rule: ColumnAutomation
  names: RuleNames
  onToggle: (isEnabled: boolean) => void
  onDelete: () => void
  toggling: boolean
  deleting: boolean
}) {
  const { t } = useTexts()
  const text = basicChipText(
    t,
    rule.rule_type,
    rule.rule_config as RuleConfig,
    names.userName,
    names.groupName,
  )
  return (
    <div
      data-slot="basic-rule"
      data-enabled={rule.is_enabled}
      className={cn(
        'inline-flex items-center gap-1.5 rounded-md border px-2 py-1 text-xs font-medium',
        ruleTypeStyle(rule.rule_type),
        !rule.is_enabled && 'opacity-50',
      )}
    >
      <Switch
        className="scale-75"
        checked={rule.is_enabled}
        disabled={toggling}
        aria-label={t('automations.enableRule')}
        onCheckedChange={onToggle}
      />
      <span dir="auto">{text}</span>
      <button
        type="button"
        className="rounded-sm opacity-70 hover:opacity-100 disabled:opacity-30"
        aria-label={t('automations.removeRule')}
        disabled={deleting}
        onClick={onDelete}
      >
        <HugeiconsIcon icon={Cancel01Icon} className="size-3" />
      </button>
    </div>
  )
}

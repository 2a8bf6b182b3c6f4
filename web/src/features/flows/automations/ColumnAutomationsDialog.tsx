import { FlashIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import type { AutomationRuleType } from '@tarmelo/automation-formula'
import { useMemo } from 'react'
import { toast } from 'sonner'
import type { Json } from '@/lib/database.types'
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from '@/components/ui/dialog'
import { Separator } from '@/components/ui/separator'
import { Tabs, TabsContent, TabsList, TabsTrigger } from '@/components/ui/tabs'
import { useWorkspaceGroups } from '@/entities/group/workspace-groups'
import { useWorkspaceMembers } from '@/entities/workspace/workspace-members'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import { useAuthStore } from '@/stores/auth-store'
import { useWorkspaceStore } from '@/stores/workspace'
import { AdvancedRuleEditor, type AdvancedRuleWrite } from './AdvancedRuleEditor'
import {
  useCreateColumnAutomation,
  useDeleteColumnAutomation,
  useReorderColumnAutomations,
  useToggleColumnAutomation,
  useUpdateColumnAutomation,
} from './automation-mutations'
import { isAdvancedRule, useColumnAutomations, type ColumnAutomation } from './automation-queries'
import { BasicRuleChip } from './BasicRuleChip'
import { BasicRuleEditor } from './BasicRuleEditor'
import { ruleNames } from './rule-names'

// One empty list while a read is under way, so the names are not worked out again on each draw.
const NONE: never[] = []

function CountPill({ count }: { count: number }) {
  return count > 0 ? (
    <span className="ms-1.5 rounded-full bg-muted px-1.5 text-[10px] font-medium text-muted-foreground">
      {count}
    </span>
  ) : null
}

/** A column's rules: basic ones for every task that enters it, advanced ones with a condition. */
export function ColumnAutomationsDialog({
  column,
  open,
  onOpenChange,
}: {
  column: { id: string; name: string }
  open: boolean
  onOpenChange: (open: boolean) => void
}) {
  const { t } = useTexts()
  const userId = useAuthStore((state) => state.user?.id)
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const rules = useColumnAutomations(column.id)
  const groups = useWorkspaceGroups().data ?? NONE
  const members = useWorkspaceMembers(workspaceId).data ?? NONE
  const names = useMemo(() => ruleNames(members, groups), [members, groups])
  const create = useCreateColumnAutomation()
  const update = useUpdateColumnAutomation()
  const toggle = useToggleColumnAutomation()
  const remove = useDeleteColumnAutomation()
  const reorder = useReorderColumnAutomations()
  const all = rules.data ?? []
  const basic = all.filter((rule) => !isAdvancedRule(rule))
  const advanced = all.filter(isAdvancedRule)

  const fail = (title: string) => (error: unknown) => toast.error(title, { description: errorMessage(error) })

  const addBasic = (ruleType: AutomationRuleType, config: Record<string, string | number>) => {
    if (!userId) return
    create.mutate(
      { column_id: column.id, rule_type: ruleType, rule_config: config, condition: null, formula_text: null },
      {
        onSuccess: () => toast.success(t('automations.basicAdded')),
        onError: fail(t('automations.addFailed')),
      },
    )
  }
  const saveAdvanced = async (write: AdvancedRuleWrite) => {
    if (!userId) throw new Error(t('automations.addFailed'))
    const fields = {
      rule_type: write.ruleType,
      rule_config: write.ruleConfig as Json,
      condition: write.condition as unknown as Json,
      formula_text: write.formula,
    }
    try {
      if (write.id) {
        await update.mutateAsync({ id: write.id, columnId: column.id, updates: fields })
        toast.success(t('automations.advancedUpdated'))
      } else {
        await create.mutateAsync({ column_id: column.id, ...fields })
        toast.success(t('automations.advancedAdded'))
      }
    } catch (error) {
      fail(write.id ? t('automations.updateFailed') : t('automations.addFailed'))(error)
      throw error
    }
  }
  const setEnabled = (rule: ColumnAutomation, isEnabled: boolean) =>
    toggle.mutate(
      { id: rule.id, columnId: column.id, isEnabled },
      { onError: fail(t('automations.updateFailed')) },
    )
  const deleteRule = (rule: ColumnAutomation) =>
    remove.mutate(
      { id: rule.id, columnId: column.id },
      {
        onSuccess: () => toast.success(t('automations.deleted')),
        onError: fail(t('automations.deleteFailed')),
      },
    )

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="sm:max-w-[550px]" data-slot="column-automations">
        <DialogHeader>
          <DialogTitle className="flex items-center gap-2">
            <HugeiconsIcon icon={FlashIcon} className="size-5" />
            {t('automations.title')}
          </DialogTitle>
          <DialogDescription>{t('automations.description', { name: column.name })}</DialogDescription>
        </DialogHeader>
        {rules.isPending ? (
          <p className="text-sm text-muted-foreground">{t('automations.loading')}</p>
        ) : (
          <Tabs defaultValue="basic">
            <TabsList>
              <TabsTrigger value="basic">
                {t('automations.basicTab')}
                <CountPill count={basic.length} />
              </TabsTrigger>
              <TabsTrigger value="advanced">
                {t('automations.advancedTab')}
                <CountPill count={advanced.length} />
              </TabsTrigger>
            </TabsList>
            <TabsContent value="basic" className="flex flex-col gap-3">
              {basic.length === 0 ? (
                <p className="text-sm text-muted-foreground">{t('automations.noBasicRules')}</p>
              ) : (
                <div className="flex max-h-[180px] flex-wrap gap-1.5 overflow-y-auto">
                  {basic.map((rule) => (
                    <BasicRuleChip
                      key={rule.id}
                      rule={rule}
                      names={names}
                      onToggle={(isEnabled) => setEnabled(rule, isEnabled)}
                      onDelete={() => deleteRule(rule)}
                      toggling={toggle.isPending && toggle.variables.id === rule.id}
                      deleting={remove.isPending && remove.variables.id === rule.id}
                    />
                  ))}
                </div>
              )}
              <Separator />
              <p className="text-sm font-medium">{t('automations.addBasicRule')}</p>
              <BasicRuleEditor
                onAddRule={addBasic}
                members={members}
                groups={groups}
                isAdding={create.isPending}
              />
            </TabsContent>
            <TabsContent value="advanced">
              <AdvancedRuleEditor
                rules={advanced}
                names={names}
                members={members}
                groups={groups}
                onSave={saveAdvanced}
                onToggle={setEnabled}
                onDelete={deleteRule}
                onReorder={(positions) =>
                  reorder.mutate(
                    { columnId: column.id, automations: positions },
                    { onError: fail(t('automations.reorderFailed')) },
                  )
                }
                isAdding={create.isPending || update.isPending}
                togglingId={toggle.isPending ? toggle.variables.id : null}
                deletingId={remove.isPending ? remove.variables.id : null}
              />
            </TabsContent>
          </Tabs>
        )}
      </DialogContent>
    </Dialog>
  )
}

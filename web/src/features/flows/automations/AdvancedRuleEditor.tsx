import {
  DndContext,
  KeyboardSensor,
  PointerSensor,
  closestCenter,
  useSensor,
  useSensors,
  type DragEndEvent,
} from '@dnd-kit/core'
import { SortableContext, sortableKeyboardCoordinates, verticalListSortingStrategy } from '@dnd-kit/sortable'
import {
  joinFormula,
  splitFormula,
  type AutomationRuleType,
  type FormulaValidation,
} from '@tarmelo/automation-formula'
import { useRef, useState } from 'react'
import { Button } from '@/components/ui/button'
import { Separator } from '@/components/ui/separator'
import type { WorkspaceGroup } from '@/entities/group/workspace-groups'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import type { ColumnAutomation } from './automation-queries'
import { AdvancedRuleRow } from './AdvancedRuleRow'
import { FormulaChipEditor, type FormulaChipEditorHandle } from './FormulaChipEditor'
import { FormulaResult, invalidResult } from './FormulaResult'
import { useFormulaTools } from './formula-service'
import { GenerateFormulaDialog } from './GenerateFormulaDialog'
import type { RuleNames } from './rule-names'
import { reorderedPositions } from './rule-order'

/** What a save writes: the first action's type and config, the checked tree and the whole formula. */
export interface AdvancedRuleWrite {
  id?: string
  ruleType: AutomationRuleType
  ruleConfig: Record<string, unknown>
  condition: NonNullable<FormulaValidation['parsedCondition']>
  formula: string
}

export function AdvancedRuleEditor({
  rules,
  names,
  members,
  groups,
  onSave,
  onToggle,
  onDelete,
  onReorder,
  isAdding,
  togglingId,
  deletingId,
}: {
  rules: readonly ColumnAutomation[]
  names: RuleNames
  members: readonly WorkspaceMember[]
  groups: readonly WorkspaceGroup[]
  /** Resolves once the write succeeded; the editors are emptied only then. */
  onSave: (write: AdvancedRuleWrite) => Promise<void>
  onToggle: (rule: ColumnAutomation, isEnabled: boolean) => void
  onDelete: (rule: ColumnAutomation) => void
  onReorder: (positions: { id: string; order_index: number }[]) => void
  isAdding: boolean
  togglingId: string | null
  deletingId: string | null
}) {
  const { t } = useTexts()
  const tools = useFormulaTools()
  const [condition, setCondition] = useState('')
  const [action, setAction] = useState('')
  const [editing, setEditing] = useState<ColumnAutomation | null>(null)
  const [result, setResult] = useState<FormulaValidation | null>(null)
  const [generating, setGenerating] = useState(false)
  const conditionEditor = useRef<FormulaChipEditorHandle>(null)
  const actionEditor = useRef<FormulaChipEditorHandle>(null)
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 8 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  )
  const sorted = [...rules].sort((a, b) => a.order_index - b.order_index)
  const blank = !action.trim()
  const busy = tools.isLoading

  const load = (formula: string) => {
    const halves = splitFormula(formula)
    conditionEditor.current?.setContentWithBadges(halves.condition)
    actionEditor.current?.setContentWithBadges(halves.action)
  }
  const empty = () => {
    setEditing(null)
    setResult(null)
    load('')
  }

  const check = async () => {
    try {
      setResult(await tools.validate.mutateAsync(joinFormula(condition, action)))
    } catch (failure) {
      setResult(invalidResult(errorMessage(failure)))
    }
  }
  const prettify = async () => {
    try {
      load((await tools.prettify.mutateAsync(joinFormula(condition, action))).formatted)
    } catch (failure) {
      console.error('Prettify failed:', failure)
    }
  }
  const save = async () => {
    const formula = joinFormula(condition, action)
    let answer: FormulaValidation
    try {
      answer = await tools.validate.mutateAsync(formula)
    } catch (failure) {
      setResult(invalidResult(errorMessage(failure) || t('automations.advanced.validateFailed')))
      return
    }
    setResult(answer)
    if (!answer.valid) return
    const first = answer.parsedActions[0]
    if (!answer.parsedCondition || !first) {
      setResult(invalidResult(t('automations.advanced.needsCondition')))
      return
    }
    try {
      await onSave({
        id: editing?.id,
        ruleType: first.type,
        ruleConfig: first.config,
        condition: answer.parsedCondition,
        formula,
      })
    } catch {
      // The write's own toast tells why; the formula stays for another try.
      return
    }
    empty()
  }
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    const positions = over ? reorderedPositions(sorted, String(active.id), String(over.id)) : null
    if (positions) onReorder(positions)
  }

  return (
    <div className="flex flex-col gap-3" data-slot="advanced-rule-editor">
      {sorted.length === 0 ? (
        <p className="text-sm text-muted-foreground">{t('automations.advanced.empty')}</p>
      ) : (
        <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
          <SortableContext items={sorted.map((rule) => rule.id)} strategy={verticalListSortingStrategy}>
            <ol className="flex max-h-[140px] flex-col gap-1 overflow-y-auto">
              {sorted.map((rule, index) => (
                <AdvancedRuleRow
                  key={rule.id}
                  rule={rule}
                  position={index + 1}
                  names={names}
                  isEditing={editing?.id === rule.id}
                  onEdit={() => {
                    setEditing(rule)
                    setResult(null)
                    load(rule.formula_text ?? '')
                  }}
                  onToggle={(isEnabled) => onToggle(rule, isEnabled)}
                  onDelete={() => onDelete(rule)}
                  toggling={togglingId === rule.id}
                  deleting={deletingId === rule.id}
                />
              ))}
            </ol>
          </SortableContext>
        </DndContext>
      )}
      <Separator />
      <div className="flex flex-col gap-1.5">
        <p className="text-sm font-medium">{t('automations.advanced.when')}</p>
        <FormulaChipEditor
          ref={conditionEditor}
          mode="condition"
          value={condition}
          onChange={(text) => {
            setCondition(text)
            setResult(null)
          }}
          members={members}
          groups={groups}
          placeholder={t('automations.editor.conditionPlaceholder')}
          disabled={isAdding}
        />
      </div>
      <div className="flex flex-col gap-1.5">
        <p className="text-sm font-medium">{t('automations.advanced.then')}</p>
        <FormulaChipEditor
          ref={actionEditor}
          mode="action"
          value={action}
          onChange={(text) => {
            setAction(text)
            setResult(null)
          }}
          members={members}
          groups={groups}
          placeholder={t('automations.editor.actionPlaceholder')}
          disabled={isAdding}
        />
      </div>
      <div className="flex flex-wrap gap-2">
        <Button
          type="button"
          variant="outline"
          size="sm"
          disabled={blank || busy}
          onClick={() => void check()}
        >
          {t('automations.advanced.check')}
        </Button>
        <Button
          type="button"
          variant="outline"
          size="sm"
          disabled={blank || busy}
          onClick={() => void prettify()}
        >
          {t('automations.advanced.prettify')}
        </Button>
        <Button type="button" variant="outline" size="sm" disabled={busy} onClick={() => setGenerating(true)}>
          {t('automations.advanced.generate')}
        </Button>
      </div>
      {result ? <FormulaResult result={result} /> : null}
      <div className="flex justify-end gap-2">
        {editing ? (
          <Button type="button" variant="ghost" size="sm" onClick={empty}>
            {t('automations.advanced.cancel')}
          </Button>
        ) : null}
        <Button type="button" size="sm" disabled={blank || isAdding || busy} onClick={() => void save()}>
          {busy
            ? t('automations.advanced.validating')
            : editing
              ? t('automations.advanced.update')
              : t('automations.advanced.add')}
        </Button>
      </div>
      <GenerateFormulaDialog
        open={generating}
        onOpenChange={setGenerating}
        generate={(text) => tools.generate.mutateAsync(text)}
        pending={tools.generate.isPending}
        members={members}
        groups={groups}
        onFormula={(formula) => {
          setResult(null)
          load(formula)
        }}
      />
    </div>
  )
}

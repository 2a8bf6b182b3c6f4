import { Alert02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { Button } from '@/components/ui/button'
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '@/components/ui/dialog'
import { Input } from '@/components/ui/input'
import type { WorkspaceGroup } from '@/entities/group/workspace-groups'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import type { GeneratedFormula } from './formula-service'
import { checkFormulaReferences, withChosenOption, type FormulaReferenceIssue } from './formula-references'

/** Natural language to a formula; names the service could not resolve are put right before loading. */
export function GenerateFormulaDialog({
  open,
  onOpenChange,
  generate,
  pending,
  members,
  groups,
  onFormula,
}: {
  open: boolean
  onOpenChange: (open: boolean) => void
  generate: (text: string) => Promise<GeneratedFormula>
  pending: boolean
  members: readonly WorkspaceMember[]
  groups: readonly WorkspaceGroup[]
  onFormula: (formula: string) => void
}) {
  const { t } = useTexts()
  const [text, setText] = useState('')
  const [error, setError] = useState<string | null>(null)
  const [issue, setIssue] = useState<FormulaReferenceIssue | null>(null)

  const close = () => {
    setError(null)
    setIssue(null)
    onOpenChange(false)
  }
  const accept = (formula: string) => {
    const found = checkFormulaReferences(t, formula, groups, members)
    if (found) {
      setIssue(found)
      return
    }
    onFormula(formula)
    setText('')
    close()
  }
  const submit = async () => {
    if (!text.trim() || pending) return
    setError(null)
    try {
      const answer = await generate(text.trim())
      if (answer.formula) accept(answer.formula)
      else setError(answer.error || t('automations.generate.failed'))
    } catch (failure) {
      setError(errorMessage(failure) || t('automations.generate.failed'))
    }
  }

  return (
    <Dialog open={open} onOpenChange={(next) => (next ? onOpenChange(true) : close())}>
      <DialogContent className="sm:max-w-[425px]">
        <DialogHeader>
          <DialogTitle>{t('automations.generate.title')}</DialogTitle>
          <DialogDescription>
            {issue ? t('automations.generate.resolve') : t('automations.generate.description')}
          </DialogDescription>
        </DialogHeader>
        {issue ? (
          <div className="flex flex-col gap-2" data-slot="formula-issue">
            <p className="flex items-start gap-2 text-sm">
              <HugeiconsIcon icon={Alert02Icon} className="mt-0.5 size-4 shrink-0 text-amber-500" />
              <span dir="auto">{issue.message}</span>
            </p>
            {issue.availableOptions?.length ? (
              <>
                <p className="text-sm text-muted-foreground">{t('automations.generate.didYouMean')}</p>
                <div className="flex flex-wrap gap-1.5">
                  {issue.availableOptions.map((option) => (
                    <Button
                      key={option.id}
                      variant="outline"
                      size="sm"
                      dir="auto"
                      onClick={() => accept(withChosenOption(issue, option.id))}
                    >
                      {option.name}
                    </Button>
                  ))}
                </div>
              </>
            ) : (
              <p className="text-sm text-muted-foreground">{t('automations.generate.tryValidFormat')}</p>
            )}
            <DialogFooter>
              <Button variant="outline" onClick={() => setIssue(null)}>
                {t('automations.generate.tryAgain')}
              </Button>
              <Button
                variant="ghost"
                onClick={() => {
                  setText('')
                  close()
                }}
              >
                {t('automations.generate.cancel')}
              </Button>
            </DialogFooter>
          </div>
        ) : (
          <div className="flex flex-col gap-3">
            <Input
              autoFocus
              dir="auto"
              value={text}
              placeholder={t('automations.generate.placeholder')}
              onChange={(event) => setText(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === 'Enter') {
                  event.preventDefault()
                  void submit()
                }
              }}
            />
            {error ? (
              <p
                className="rounded-md border border-destructive/50 bg-destructive/10 p-2 text-sm text-destructive"
                dir="auto"
              >
                {error}
              </p>
            ) : null}
            <DialogFooter>
              <Button variant="ghost" onClick={close}>
                {t('automations.generate.cancel')}
              </Button>
              <Button disabled={!text.trim() || pending} onClick={() => void submit()}>
                {pending ? t('automations.generate.generating') : t('automations.generate.generate')}
              </Button>
            </DialogFooter>
          </div>
        )}
      </DialogContent>
    </Dialog>
  )
}

import { Add01Icon, Cancel01Icon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useNavigate } from '@tanstack/react-router'
import { useState, type FormEvent } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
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
import { Label } from '@/components/ui/label'
import { Spinner } from '@/components/ui/spinner'
import { Textarea } from '@/components/ui/textarea'
import { errorMessage } from '@/lib/error-message'
import { cn } from '@/lib/utils'
import { useSlugAvailability } from './workspace-hooks'
import { useCreateWorkspace } from './workspace-mutations'
import { cleanSlugInput, generateSlug, isValidSlug, slugProblem } from './slug'

const EMPTY = { name: '', slug: '', description: '', slugTyped: false }

/** The dialog that creates a team workspace owned by the user. */
export function CreateWorkspaceDialog({
  open,
  onOpenChange,
}: {
  open: boolean
  onOpenChange: (open: boolean) => void
}) {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const [fields, setFields] = useState(EMPTY)
  const create = useCreateWorkspace()
  const availability = useSlugAvailability(fields.slug)

  const problem = slugProblem(fields.slug)
  const valid = isValidSlug(fields.slug)
  const checking = valid && availability.isFetching
  const free = valid && !checking && availability.data === true
  const running = create.isPending
  const canCreate = fields.name.trim() !== '' && valid && free && !running

  const close = () => {
    setFields(EMPTY)
    onOpenChange(false)
  }

  const submit = (event: FormEvent) => {
    event.preventDefault()
    if (!canCreate) return
    const description = fields.description.trim()
    create.mutate(
      { name: fields.name.trim(), slug: fields.slug, ...(description ? { description } : {}) },
      {
        onSuccess: (workspace) => {
          toast.success(t('workspace.workspaceCreated'), {
            description: t('workspace.workspaceCreatedDescription', { name: workspace.name }),
          })
          close()
          void navigate({ to: '/$workspaceSlug', params: { workspaceSlug: workspace.slug } })
        },
        onError: (error) => {
          console.error('Failed to create workspace:', error)
          toast.error(t('workspace.failedToCreateWorkspace'), {
            description: errorMessage(error) || t('errors.generic'),
          })
        },
      },
    )
  }

  let status: string | null = null
  if (fields.slug !== '') {
    if (problem)
      status = t(
        problem.key,
        'min' in problem ? { min: problem.min } : 'max' in problem ? { max: problem.max } : {},
      )
    else if (checking) status = t('workspace.checkingAvailability')
    else if (free) status = t('workspace.available')
    else status = t('workspace.slugTaken')
  }
  let mark = null
  if (fields.slug !== '') {
    if (checking) mark = <Spinner size="sm" />
    else if (free) mark = <HugeiconsIcon icon={Tick02Icon} className="size-4 text-green-600" />
    else mark = <HugeiconsIcon icon={Cancel01Icon} className="size-4 text-destructive" />
  }
  const slugBad = fields.slug !== '' && (problem !== null || (!checking && !free))

  return (
    <Dialog open={open} onOpenChange={(next) => (next ? onOpenChange(true) : close())}>
      <DialogContent data-slot="create-workspace-dialog" className="sm:max-w-md">
        <form onSubmit={submit} className="flex flex-col gap-4">
          <DialogHeader>
            <DialogTitle>{t('workspace.createWorkspace')}</DialogTitle>
            <DialogDescription>{t('workspace.createWorkspaceDescription')}</DialogDescription>
          </DialogHeader>
          <div className="flex flex-col gap-2">
            <Label htmlFor="workspace-name">{t('workspace.workspaceName')}</Label>
            <Input
              id="workspace-name"
              value={fields.name}
              disabled={running}
              placeholder={t('workspace.workspaceNamePlaceholder')}
              onChange={(event) => {
                const name = event.target.value
                setFields((old) => ({ ...old, name, slug: old.slugTyped ? old.slug : generateSlug(name) }))
              }}
            />
          </div>
          <div className="flex flex-col gap-2">
            <Label htmlFor="workspace-slug">
              {t('workspace.workspaceUrl')}
              <span className="text-xs font-normal text-muted-foreground">
                {t('workspace.workspaceUrlHint')}
              </span>
            </Label>
            {/* An address reads left to right in every language: the marks stay at its end. */}
            <div className="relative" dir="ltr">
              <Input
                id="workspace-slug"
                dir="ltr"
                value={fields.slug}
                disabled={running}
                placeholder={t('workspace.workspaceUrlPlaceholder')}
                aria-invalid={slugBad || undefined}
                className={cn('pe-9', valid && free && 'border-green-600 focus-visible:border-green-600')}
                onChange={(event) => {
                  const slug = cleanSlugInput(event.target.value)
                  setFields((old) => ({ ...old, slug, slugTyped: true }))
                }}
              />
              <span
                data-slot="workspace-slug-mark"
                className="pointer-events-none absolute inset-y-0 end-3 flex items-center"
              >
                {mark}
              </span>
            </div>
            {/* The line keeps its place while empty, so the dialog does not grow as it appears. */}
            <p
              data-slot="workspace-slug-status"
              aria-live="polite"
              className={cn('min-h-5 text-sm', free ? 'text-green-600' : 'text-destructive')}
            >
              {status}
            </p>
          </div>
          <div className="flex flex-col gap-2">
            <Label htmlFor="workspace-description">{t('workspace.descriptionOptional')}</Label>
            <Textarea
              id="workspace-description"
              value={fields.description}
              disabled={running}
              placeholder={t('workspace.descriptionPlaceholder')}
              onChange={(event) => {
                const description = event.target.value
                setFields((old) => ({ ...old, description }))
              }}
            />
          </div>
          <DialogFooter>
            <Button type="button" variant="outline" disabled={running} onClick={close}>
              {t('common.cancel')}
            </Button>
            <Button type="submit" disabled={!canCreate}>
              {running ? <Spinner size="sm" light /> : <HugeiconsIcon icon={Add01Icon} />}
              {t('common.create')}
            </Button>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  )
}

import { Add01Icon, Cancel01Icon, Tick02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useStore } from '@tanstack/react-form'
import { useNavigate } from '@tanstack/react-router'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useAppForm } from '@/components/form/app-form'
import { DialogForm } from '@/components/form/dialog-form'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { TEXT_LIMITS } from '@/lib/text-limits'
import { cn } from '@/lib/utils'
import { useSlugAvailability } from './workspace-hooks'
import { useCreateWorkspace } from './workspace-mutations'
import { cleanSlugInput, generateSlug, isValidSlug, slugProblem } from './slug'

/** The slug follows the name until the person types one of their own. */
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
  const create = useCreateWorkspace()
  const form = useAppForm({
    defaultValues: EMPTY,
    onSubmit: async ({ value }) => {
      const description = value.description.trim()
      try {
        const workspace = await create.mutateAsync({
          name: value.name.trim(),
          slug: value.slug,
          ...(description ? { description } : {}),
        })
        toast.success(t('workspace.workspaceCreated'), {
          description: t('workspace.workspaceCreatedDescription', { name: workspace.name }),
        })
        close()
        void navigate({ to: '/$workspaceSlug', params: { workspaceSlug: workspace.slug } })
      } catch (error) {
        console.error('Failed to create workspace:', error)
        toast.error(t('workspace.failedToCreateWorkspace'), {
          description: errorMessage(error) || t('errors.generic'),
        })
      }
    },
  })
  const name = useStore(form.store, (state) => state.values.name)
  const slug = useStore(form.store, (state) => state.values.slug)
  const availability = useSlugAvailability(slug)

  const problem = slugProblem(slug)
  const valid = isValidSlug(slug)
  const checking = valid && availability.isFetching
  const free = valid && !checking && availability.data === true
  const running = create.isPending
  const canCreate = name.trim() !== '' && valid && free && !running

  function close() {
    form.reset(EMPTY)
    onOpenChange(false)
  }

  let status: string | null = null
  if (slug !== '') {
    if (problem) status = t(problem.key, 'count' in problem ? { count: problem.count } : {})
    else if (checking) status = t('workspace.checkingAvailability')
    else if (free) status = t('workspace.available')
    else status = t('workspace.slugTaken')
  }
  let mark = null
  if (slug !== '') {
    if (checking) mark = <Spinner size="sm" />
    else if (free) mark = <HugeiconsIcon icon={Tick02Icon} className="size-4 text-green-600" />
    else mark = <HugeiconsIcon icon={Cancel01Icon} className="size-4 text-destructive" />
  }
  const slugBad = slug !== '' && (problem !== null || (!checking && !free))

  return (
    <Dialog open={open} onOpenChange={(next) => (next ? onOpenChange(true) : close())}>
      <DialogContent data-slot="create-workspace-dialog" className="sm:max-w-md">
        <DialogForm
          title={t('workspace.createWorkspace')}
          description={t('workspace.createWorkspaceDescription')}
          onSubmit={() => {
            if (canCreate) void form.handleSubmit()
          }}
          cancel={{ label: t('common.cancel'), disabled: running, onClick: close }}
          submit={{
            label: t('common.create'),
            disabled: !canCreate,
            icon: running ? <Spinner size="sm" light /> : <HugeiconsIcon icon={Add01Icon} />,
          }}
        >
          <form.AppField
            name="name"
            listeners={{
              onChange: ({ value }) => {
                if (!form.getFieldValue('slugTyped')) form.setFieldValue('slug', generateSlug(value))
              },
            }}
          >
            {(field) => (
              <field.TextField
                id="workspace-name"
                label={t('workspace.workspaceName')}
                disabled={running}
                placeholder={t('workspace.workspaceNamePlaceholder')}
              />
            )}
          </form.AppField>
          <div className="flex flex-col gap-2">
            <Label htmlFor="workspace-slug">
              {t('workspace.workspaceUrl')}
              <span className="text-xs font-normal text-muted-foreground">
                {t('workspace.workspaceUrlHint')}
              </span>
            </Label>
            {/* An address reads left to right in every language: the marks stay at its end. */}
            <div className="relative" dir="ltr">
              <form.Field name="slug">
                {(field) => (
                  <Input
                    id="workspace-slug"
                    dir="ltr"
                    value={field.state.value}
                    disabled={running}
                    placeholder={t('workspace.workspaceUrlPlaceholder')}
                    aria-invalid={slugBad || undefined}
                    className={cn('pe-9', valid && free && 'border-green-600 focus-visible:border-green-600')}
                    onBlur={field.handleBlur}
                    onChange={(event) => {
                      form.setFieldValue('slugTyped', true)
                      field.handleChange(cleanSlugInput(event.target.value))
                    }}
                  />
                )}
              </form.Field>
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
          <form.AppField name="description">
            {(field) => (
              <field.TextareaField
                id="workspace-description"
                label={t('workspace.descriptionOptional')}
                disabled={running}
                maxLength={TEXT_LIMITS.description}
                placeholder={t('workspace.descriptionPlaceholder')}
              />
            )}
          </form.AppField>
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
